// Window manager hints, through the X connection Qt holds.
#include "runtime/window_manager_hints.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace runtime {

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_connection_t *qtConnection()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atoms the hints use. They are interned once per connection, all requests sent before the
// first answer is awaited: one round trip to the server instead of one per atom, at every screen.
struct Atoms
{
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
};

const Atoms &atoms(xcb_connection_t *connection)
{
    static xcb_connection_t *internedOn = nullptr;
    static Atoms interned;
    if (connection == internedOn)
        return interned;
    constexpr std::array<std::string_view, 4> names = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE",
                                                       "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    std::array<xcb_atom_t, names.size()> got{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[i], nullptr),
                                                          &std::free);
        got[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    interned = {got[0], got[1], got[2], got[3]};
    internedOn = connection;
    return interned;
}

// The window a window's WINDOW property names; nothing when the property is not there or the
// window is gone.
std::optional<xcb_window_t> windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.get()));
}

} // namespace

bool windowManagerRuns()
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return false;
    // The default screen's root; Qt puts its windows on that screen.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t check = atoms(connection).supportingWmCheck;
    // A window manager that has gone leaves the root's property behind: its check window
    // must still be there and name itself.
    const std::optional<xcb_window_t> named = windowProperty(connection, root, check);
    return named && windowProperty(connection, *named, check) == named;
}

// No Qt window flag keeps a normal window out of the task bar on X11: that is the window
// manager hint _NET_WM_STATE_SKIP_TASKBAR (with _SKIP_PAGER). It must be on the window before
// it is first mapped; Qt adds its own states (maximized) to the property when it maps it.
void keepOutOfTaskBar(WId window)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection)
        return; // not on X11 (e.g. offscreen): nothing to mark
    const Atoms &atom = atoms(connection);
    const std::array<xcb_atom_t, 2> states = {atom.skipTaskbar, atom.skipPager};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, static_cast<xcb_window_t>(window), atom.state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace runtime
