// XServer: a private Xvfb for one test or one benchmark run, with what they read from it: the
// screen's pixels and the program's own windows on it.
#pragma once

#include "tests/support/xcb_reply.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <xcb/xcb.h>

#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

/// A top-level window of a program that is mapped and viewable.
struct ShownWindow
{
    xcb_window_t id = 0;
    QRect geometry; // in root coordinates, without a window manager's frame
    std::string title; // WM_NAME
};

struct XServerOptions
{
    QSize size{1024, 768};
    std::vector<std::string> arguments; // further Xvfb options, e.g. "-ardelay", "20"
};

/// Starts `Xvfb -displayfd` on a display the server picks itself (so parallel runs never race
/// for a number), with one screen of `options.size` at 24 bits, and ends it when destroyed. The
/// server dies with this process even when that is killed. Throws std::runtime_error when the
/// server does not come up within 10 s.
class XServer
{
public:
    explicit XServer(const XServerOptions &options = {});
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    /// ":N", for DISPLAY.
    const std::string &display() const { return m_display; }

    /// The screen's size in pixels.
    QSize size() const { return m_size; }

    /// The server's own connection, for tests that watch it more closely.
    xcb_connection_t *connection() const { return m_connection.get(); }
    xcb_window_t root() const { return m_root; }

    /// The whole screen, or the part `area` of it, as it is now, in QImage::Format_RGB32.
    QImage screenshot() const;
    QImage screenshot(const QRect &area) const;

    /// The mapped, viewable top-level windows of the process `pid` (by _NET_WM_PID), also where
    /// a window manager has put them into frames of its own. Other clients' windows, such as
    /// a window manager's or a session helper's, are not the program's and are left out.
    std::vector<ShownWindow> programWindows(qint64 pid) const;

    /// The names of the atoms in a window's _NET_WM_STATE property (what xprop shows).
    std::set<std::string> windowStates(xcb_window_t window) const;

    /// Ends the server now, as when a display goes away under its clients.
    void kill();

private:
    pid_t m_pid = -1;
    std::string m_display;
    QSize m_size;
    XcbConnection m_connection;
    xcb_window_t m_root = 0;
};

} // namespace testsupport
