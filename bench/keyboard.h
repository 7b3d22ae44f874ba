// Real key presses on the bench's X server, as a keyboard would send them (XTEST), and the
// wait for a window to hold the keyboard focus first.
#pragma once

#include "tests/support/x_server.h"

#include <chrono>
#include <string>

namespace bench {

class Keyboard
{
public:
    /// Looks up the space bar's key code on `server`. Throws a std::runtime_error when the
    /// server has no XTEST or no key for space.
    explicit Keyboard(const testsupport::XServer &server);

    /// Waits, asking every millisecond, until some window other than the root has the
    /// keyboard focus (where the key goes); throws one naming `what` after `limit`.
    void waitForFocus(std::chrono::milliseconds limit, const std::string &what) const;

    /// Presses and releases the space bar; the server has both before the next request on
    /// this connection.
    void pressSpace() const;

private:
    xcb_connection_t *m_connection;
    xcb_window_t m_root;
    xcb_keycode_t m_space = 0;
};

} // namespace bench
