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
    return value ? std::string_view(value) : std::string_view();
}
} // namespace

std::optional<std::string> displayProblem()
{
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && !platform.starts_with("xcb"))
        return std::nullopt; // a platform of Qt's own choosing: Qt reports its own failures
    if (platform.empty() && !environment("WAYLAND_DISPLAY").empty())
        return std::nullopt;

    const std::string_view display = environment("DISPLAY");
    if (display.empty())
        return "no display: DISPLAY is not set";
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "cannot open display \"" + std::string(display) + "\"";
    return std::nullopt;
}

} // namespace runtime
