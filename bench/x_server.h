// XvfbServer: the bench's own X server, on a display number the server picks itself, stopped
// when the object goes (and by the kernel if the bench dies). The bench may stay connected to
// it, as a desktop session's other clients (window manager, panel) do.
#pragma once

#include "bench/child_process.h"

#include <memory>
#include <string>
#include <vector>

struct xcb_connection_t;

namespace bench {

class XvfbServer
{
public:
    /// Starts `Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp` (fd 3 being the child's
    /// report channel) and waits, at most 10 s, until it names its display. Throws with the server's output when it does not come up.
    /// With `stayConnected` the bench then holds a connection of its own until the end. Without
    /// it the measured child is the server's only client: an X server whose last client leaves
    /// resets itself (some 70-90 ms here, during which no client gets in), as under a bare
    /// xinit, and unlike a desktop session where other clients stay.
    explicit XvfbServer(bool stayConnected);
    ~XvfbServer();
    XvfbServer(const XvfbServer &) = delete;
    XvfbServer &operator=(const XvfbServer &) = delete;

    /// ":N", for DISPLAY.
    const std::string &display() const { return m_display; }

    /// This process's environment for a client of this server: DISPLAY set to it, and nothing
    /// that would steer Qt away from X11.
    std::vector<std::string> clientEnvironment() const;

private:
    struct Disconnect
    {
        void operator()(xcb_connection_t *connection) const;
    };

    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
};

} // namespace bench
