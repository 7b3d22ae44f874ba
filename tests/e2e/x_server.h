// XServer: a private Xvfb for one test, with the two things the tests read from it:
// the screen's pixels and the top-level windows that are on screen. BellCounter: the bells
// rung on it.
#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

/// A top-level window that is mapped and viewable.
struct ShownWindow
{
    xcb_window_t id = 0;
    QRect geometry;
    std::string title; // WM_NAME
};

/// Closes an xcb connection.
struct XcbDisconnect
{
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

/// Starts `Xvfb -displayfd` on a display the server picks itself (so parallel tests never
/// race for a number), 1024x768x24, and kills it when destroyed. Throws std::runtime_error
/// when the server does not come up within 10 s.
class XServer
{
public:
    explicit XServer(const std::vector<std::string> &extraArguments = {});
    ~XServer();
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;

    /// ":N", for DISPLAY.
    const std::string &display() const { return m_display; }

    /// The whole screen as it is now, in QImage::Format_RGB32.
    QImage screenshot() const;

    /// The mapped, viewable children of the root window, bottom to top.
    std::vector<ShownWindow> shownWindows() const;

    /// The names of the atoms in a window's _NET_WM_STATE property (what xprop shows).
    std::set<std::string> windowStates(xcb_window_t window) const;

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::unique_ptr<xcb_connection_t, XcbDisconnect> m_connection;
    xcb_screen_t *m_screen = nullptr;
};

/// Counts the bells rung on a display (XKB bell notifications, whoever rings them) from its
/// construction on. It also follows the top-level windows created and destroyed there: both
/// arrive on its one connection in the order the server handled them, so once the windows of
/// a program that has ended are all gone, every bell it rang has been counted.
/// Throws std::runtime_error when the display or its XKEYBOARD extension is not there.
class BellCounter
{
public:
    explicit BellCounter(const std::string &display);
    BellCounter(const BellCounter &) = delete;
    BellCounter &operator=(const BellCounter &) = delete;

    /// The bells rung so far, once every top-level window created since construction has been
    /// destroyed again; nothing when some are still there after `limit` (or none was created).
    std::optional<int> bellsOnceWindowsGone(std::chrono::milliseconds limit);

private:
    void take(const xcb_generic_event_t &event);

    std::unique_ptr<xcb_connection_t, XcbDisconnect> m_connection;
    xcb_window_t m_root = 0;
    std::uint8_t m_xkbFirstEvent = 0;
    int m_bells = 0;
    int m_windowsCreated = 0;
    std::set<xcb_window_t> m_windows; // created and not yet destroyed
};

} // namespace e2e
