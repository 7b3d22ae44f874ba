// Reading window properties through xcb: atoms by name, and 32-bit property values.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace testsupport {

/// The atom named `name`, made if the server does not know it yet; XCB_ATOM_NONE on failure.
xcb_atom_t internAtom(xcb_connection_t *connection, std::string_view name);

/// The first `count` at most of the 32-bit values of `window`'s property `property` of type
/// `type`; empty when the window has no such property or is gone.
std::vector<std::uint32_t> property32(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property,
                                      xcb_atom_t type, std::uint32_t count);

} // namespace testsupport
