// XvfbServer.
#include "bench/x_server.h"

#include "bench/line_reader.h"
#include "bench/report_line.h"

#include <csignal>
#include <stdexcept>
#include <string_view>

#include <xcb/xcb.h>

extern char **environ;

namespace bench {

namespace {
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kStopTimeout = std::chrono::seconds(5);

// Only a non-empty run of digits is accepted, so no other line Xvfb might write becomes the
// display name.
bool isDisplayNumber(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::vector<std::string> currentEnvironment()
{
    std::vector<std::string> variables;
    for (char **entry = environ; *entry; ++entry)
        variables.emplace_back(*entry);
    return variables;
}
} // namespace

XvfbServer::XvfbServer(bool stayConnected)
{
    Pipe displayPipe = makePipe();
    // -displayfd makes Xvfb write the display number it picked as a line on the child's report
    // channel, where the pipe's write end goes.
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(kReportFd), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"},
        currentEnvironment(),
        displayPipe.write.get());
    displayPipe.write.reset(); // the server holds the only write end: its end closes the pipe

    LineReader reader(std::move(displayPipe.read));
    std::optional<std::string> number;
    try {
        number = reader.nextLine(deadlineIn(kStartTimeout), "Xvfb to name its display");
    } catch (const std::exception &error) {
        throw std::runtime_error(std::string(error.what()) + "\nXvfb said:\n" + m_server->output());
    }
    // An empty or non-numeric line throws with what the server printed.
    if (!number || !isDisplayNumber(*number))
        throw std::runtime_error("Xvfb did not name a display\nXvfb said:\n" + m_server->output());
    // A number of 5 gives ":5".
    m_display = ":" + *number;

    if (stayConnected) {
        // This connection keeps the server from resetting each time a measured child, its other
        // client, disconnects.
        m_connection.reset(xcb_connect(m_display.c_str(), nullptr));
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("cannot connect to the bench's own X server " + m_display);
    }
}

void XvfbServer::Disconnect::operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }

XvfbServer::~XvfbServer()
{
    // The bench's own connection is closed before the server is told to stop.
    m_connection.reset();
    // SIGTERM lets the server remove its lock file and socket; the kill comes after a bound.
    m_server->signal(SIGTERM);
    m_server->waitForEnd(kStopTimeout);
}

std::vector<std::string> XvfbServer::clientEnvironment() const
{
    std::vector<std::string> variables;
    // Variables that could steer Qt to Wayland or another platform, and the old DISPLAY, are
    // dropped, then replaced by this server's display and the xcb platform.
    for (const std::string &variable : currentEnvironment())
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("QT_QPA_PLATFORM="))
            variables.push_back(variable);
    variables.push_back("DISPLAY=" + m_display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    return variables;
}

} // namespace bench
