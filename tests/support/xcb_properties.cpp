// Window properties through xcb.
#include "tests/support/xcb_properties.h"

#include "tests/support/xcb_reply.h"

namespace testsupport {

// Passing 0 as only_if_exists makes the server create the atom when it does not know the name yet.
// A null reply, from an error or a closed connection, becomes XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t *connection, std::string_view name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> property32(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count)
{
    // The offset is 0 and the length is counted in 32-bit units, so at most `count` values come
    // back.
    const XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr));
    // A property of another type or another format reads as no values at all, never as
    // reinterpreted bytes.
    if (!reply || reply->type != type || reply->format != 32)
        return {};
    const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the number of 32-bit values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

} // namespace testsupport
