// WindowWatcher: the root window's SubstructureNotify events, kept in order.
#include "window_watcher.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace e2e {

namespace {

// Builds a QRect from an event's signed 16-bit position and unsigned 16-bit size; a window at
// 10,20 sized 300x200 spans x 10 to 309 and y 20 to 219.
QRect rect(std::int16_t x, std::int16_t y, std::uint16_t width, std::uint16_t height)
{
    return {x, y, width, height};
}

// Maps one X event to the change it reports, or to nullopt for types the watcher ignores; only
// Created and Configured carry geometry, the others leave an empty QRect.
std::optional<WindowChange> change(const xcb_generic_event_t &event)
{
    using Kind = WindowChange::Kind;
    // Masking with 0x7F clears the high bit set on events delivered through SendEvent, so those
    // are sorted by their real type.
    switch (event.response_type & 0x7F) {
    case XCB_CREATE_NOTIFY: {
        const auto &e = reinterpret_cast<const xcb_create_notify_event_t &>(event);
        return WindowChange{Kind::Created, e.window, rect(e.x, e.y, e.width, e.height)};
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto &e = reinterpret_cast<const xcb_configure_notify_event_t &>(event);
        return WindowChange{Kind::Configured, e.window, rect(e.x, e.y, e.width, e.height)};
    }
    case XCB_MAP_NOTIFY:
        return WindowChange{Kind::Mapped, reinterpret_cast<const xcb_map_notify_event_t &>(event).window, {}};
    case XCB_UNMAP_NOTIFY:
        return WindowChange{Kind::Unmapped, reinterpret_cast<const xcb_unmap_notify_event_t &>(event).window, {}};
    case XCB_REPARENT_NOTIFY:
        return WindowChange{Kind::Reparented, reinterpret_cast<const xcb_reparent_notify_event_t &>(event).window, {}};
    case XCB_DESTROY_NOTIFY:
        return WindowChange{Kind::Destroyed, reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window, {}};
    default:
        return std::nullopt;
    }
}

} // namespace

// The position text is built for every kind but appended only for Created and Configured; the
// final return covers a value outside the enum.
std::string describe(const WindowChange &change)
{
    using Kind = WindowChange::Kind;
    const QRect &g = change.geometry;
    const std::string place = " " + std::to_string(g.x()) + "," + std::to_string(g.y()) + " " +
                              std::to_string(g.width()) + "x" + std::to_string(g.height());
    switch (change.kind) {
    case Kind::Created:
        return "created" + place;
    case Kind::Configured:
        return "configured" + place;
    case Kind::Mapped:
        return "mapped";
    case Kind::Unmapped:
        return "unmapped";
    case Kind::Reparented:
        return "reparented";
    case Kind::Destroyed:
        return "destroyed";
    }
    return "?";
}

WindowWatcher::WindowWatcher(const std::string &display) : m_connection(xcb_connect(display.c_str(), nullptr))
{
    xcb_connection_t *const connection = m_connection.get();
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("cannot connect to " + display + " to watch its windows");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request and xcb_request_check wait for the server's answer, so a refused event
    // mask throws here instead of showing up later as missing events.
    if (xcb_generic_error_t *error =
            xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK,
                                                                                &substructure))) {
        std::free(error);
        throw std::runtime_error("cannot follow the root window's children on " + display);
    }
}

// Each call drains the queue into m_changes, which keeps every window's changes from construction
// on, then filters; repeated calls return the whole history, not just what is new.
std::vector<WindowChange> WindowWatcher::changesOf(xcb_window_t window)
{
    xcb_connection_t *const connection = m_connection.get();
    // A round trip: every event the server sent before its reply is queued once the reply is in.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
        if (const std::optional<WindowChange> c = change(*event))
            m_changes.push_back(*c);
        std::free(event);
    }
    // A broken connection also ends the loop above with no event, so it is checked after draining
    // to tell it from an empty queue.
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("the window watcher's connection broke");
    std::vector<WindowChange> changes;
    for (const WindowChange &c : m_changes)
        if (c.window == window)
            changes.push_back(c);
    return changes;
}

} // namespace e2e
