// WindowWatcher: what the X server did to the top-level windows, as a client that follows the
// root window's children sees it.
#pragma once

#include "tests/support/xcb_reply.h"

#include <QRect>

#include <xcb/xcb.h>

#include <string>
#include <vector>

namespace e2e {

/// One change the server made to a child of the root window.
struct WindowChange
{
    enum class Kind { Created, Configured, Mapped, Unmapped, Reparented, Destroyed };

    Kind kind;
    xcb_window_t window = 0;
    QRect geometry; // for Created and Configured: the window's place and size
};

/// Describes a change for a failure message: "configured 0,0 1280x1024".
std::string describe(const WindowChange &change);

/// Follows the root window's children (SubstructureNotify on the root) from construction on.
/// Throws std::runtime_error when the display cannot be opened.
class WindowWatcher
{
public:
    explicit WindowWatcher(const std::string &display);
    WindowWatcher(const WindowWatcher &) = delete;
    WindowWatcher &operator=(const WindowWatcher &) = delete;

    /// The changes the server made to `window` up to now, in order.
    std::vector<WindowChange> changesOf(xcb_window_t window);

private:
    testsupport::XcbConnection m_connection;
    std::vector<WindowChange> m_changes;
};

} // namespace e2e
