// Display check.
#include "runtime/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace runtime {

namespace {
std::string_view environment(const char *name)
{
    const char *value = std::getenv(name);
    // Unset and set-but-empty both come back empty and are treated alike below.
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

void DisplayProbe::Disconnect::operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }

DisplayProbe::DisplayProbe()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    // Any value starting with "xcb", with or without options after it, goes on to the X check.
    if (!platform.empty() && !platform.starts_with("xcb"))
        return; // a platform of Qt's own choosing: Qt reports its own failures
    // With no platform named and a Wayland display present, Qt may choose Wayland, so no X check
    // is made.
    if (platform.empty() && !environment("WAYLAND_DISPLAY").empty())
        return;

    const std::string_view display = environment("DISPLAY");
    if (display.empty()) {
        m_problem = "no display: DISPLAY is not set";
        return;
    }
    // nullptr makes xcb read DISPLAY, the same value checked above.
    m_connection.reset(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(m_connection.get()) != 0) {
        // The failed connection is dropped at once; only the message remains.
        m_connection.reset();
        m_problem = "cannot open display \"" + std::string(display) + "\"";
    }
}

} // namespace runtime
