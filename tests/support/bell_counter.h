// BellCounter: the bells rung on an X server, counted from the server's own reports.
#pragma once

#include "tests/support/xcb_reply.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace testsupport {

/// Counts the bells rung on a display (XKB bell notifications, whoever rings them) from its
/// construction on. It also follows the top-level windows created and destroyed there, on a
/// server without a window manager: both arrive on its one connection in the order the server
/// handled them, so once the windows of a program that has ended are all gone, every bell it
/// rang has been counted. Throws std::runtime_error when the display or its XKEYBOARD
/// extension is not there.
class BellCounter
{
public:
    explicit BellCounter(const std::string &display);
    BellCounter(const BellCounter &) = delete;
    BellCounter &operator=(const BellCounter &) = delete;

    /// The bells rung so far, once every top-level window that the client owning
    /// `programWindow` created since construction has been destroyed again; nothing when some
    /// are still there after `limit`. Other clients' windows (a session helper's, say) do not count.
    std::optional<int> bellsOnceProgramGone(std::uint32_t programWindow, std::chrono::milliseconds limit);

private:
    void take(const xcb_generic_event_t &event);

    XcbConnection m_connection;
    std::uint32_t m_root = 0;
    std::uint32_t m_clientMask = 0; // the bits of a resource id that name its client
    std::uint8_t m_xkbFirstEvent = 0;
    int m_bells = 0;
    std::set<std::uint32_t> m_windows; // created and not yet destroyed
    std::map<std::uint32_t, int> m_createdByClient;
};

} // namespace testsupport
