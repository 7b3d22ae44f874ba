// XServer: a private Xvfb for one test, with the two things the tests read from it:
// the screen's pixels and the top-level windows that are on screen.
#pragma once

#include <QImage>
#include <QRect>

#include <xcb/xcb.h>

#include <memory>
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

private:
    struct Disconnect
    {
        void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
    };

    pid_t m_pid = -1;
    std::string m_display;
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    xcb_screen_t *m_screen = nullptr;
};

} // namespace e2e
