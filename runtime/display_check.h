// Finding out, before Qt starts, whether there is a display to open.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace runtime {

/// A connection to the X display opened before Qt starts, to find out whether there is one:
/// Qt aborts the process when it cannot connect; this lets the program stop with a clear
/// message instead. Keep it until Qt has connected: an X server whose last client leaves
/// resets itself, and Qt would wait for that.
class DisplayProbe
{
public:
    DisplayProbe();

    /// Why the X display cannot be opened, or nothing when it can (or when another platform
    /// than X11 was chosen).
    const std::optional<std::string> &problem() const { return m_problem; }

private:
    struct Disconnect
    {
        void operator()(xcb_connection_t *connection) const;
    };

    std::unique_ptr<xcb_connection_t, Disconnect> m_connection;
    std::optional<std::string> m_problem;
};

} // namespace runtime
