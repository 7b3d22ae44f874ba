// XServer: starting and stopping Xvfb, reading the screen and the windows through xcb.
// BellCounter: XKEYBOARD bell notifications, next to the root window's children coming and going.
#include "x_server.h"

#include <xcb/xcbext.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdexcept>
#include <string_view>
#include <sys/prctl.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

namespace {

using namespace std::chrono_literals;

constexpr int kDisplayFd = 3; // the descriptor Xvfb writes its display number to
constexpr auto kStartLimit = 10s;

// Tries each colon-separated PATH entry in order and returns the first executable match;
// PATH=/opt/x:/usr/bin tries /opt/x/Xvfb, then /usr/bin/Xvfb. An unset PATH falls back to
// /usr/bin:/bin.
std::string findOnPath(std::string_view program)
{
    const char *path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string candidate = std::string(rest.substr(0, colon)) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    throw std::runtime_error(std::string(program) + " is not on PATH (tools/setup.sh installs it)");
}

// Owns one descriptor; -1 means none, which is also what a failed open leaves, and resetting to -1
// makes a second close do nothing.
struct FileDescriptor
{
    int fd = -1;
    explicit FileDescriptor(int f) : fd(f) {}
    ~FileDescriptor() { close(); }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
};

// Terminates the child and reaps it: SIGTERM, then SIGKILL when it lingers.
void stop(pid_t pid)
{
    // Zero or a negative value passed to kill would reach a process group or every process, so
    // such pids return early.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    // waitpid is polled every 10 ms for up to 2 s, so a server that exits on SIGTERM is reaped
    // without blocking; only then is SIGKILL sent and waited for.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Reads the display number Xvfb writes (digits and a newline) once it accepts connections.
std::string readDisplayNumber(int fd)
{
    // Collects bytes until a newline, then returns what precedes it: "1\n" yields "1", which the
    // constructor turns into ":1". The deadline is fixed up front, so partial reads never extend
    // the limit.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            throw std::runtime_error("Xvfb did not report a display within 10 s");
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        char buffer[32];
        // Zero means every write end is closed; since the parent closed its copy, the child has
        // exited or closed descriptor 3.
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            throw std::runtime_error("Xvfb exited before reporting a display");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

// Forks and execs Xvfb with a 1024x768 depth-24 screen, waits for its display number, then
// connects; any failure after the fork stops the child before the exception leaves.
XServer::XServer(const std::vector<std::string> &extraArguments)
{
    const std::string xvfb = findOnPath("Xvfb");
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                                          "1024x768x24", "-nolisten", "tcp"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // argv points into the strings of arguments, which must stay alive and unchanged until execv
    // in the child.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    // O_CLOEXEC keeps both pipe ends out of the exec'd server; the child makes the one copy that
    // survives exec on descriptor 3.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    const FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const FileDescriptor devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
    // Taken before fork so the child can detect that this process died before PR_SET_PDEATHSIG was
    // set, when that signal would never come.
    const pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // Child: only async-signal-safe calls until exec. The server dies with the test
        // process even when that is killed, so no Xvfb outlives a crashed test.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        // dup2 onto descriptor 3 gives a copy without FD_CLOEXEC, but when the write end already
        // is 3 dup2 changes nothing, so the flag is cleared directly.
        if (writeEnd.fd == kDisplayFd)
            ::fcntl(kDisplayFd, F_SETFD, 0);
        else
            ::dup2(writeEnd.fd, kDisplayFd);
        ::dup2(devNull.fd, 0);
        ::dup2(devNull.fd, 1);
        ::dup2(devNull.fd, 2); // keymap compiler warnings are noise here
        ::execv(xvfb.c_str(), argv.data());
        ::_exit(127);
    }

    // From here the child exists, so the catch releases the connection, stops the server and
    // rethrows the original exception.
    try {
        writeEnd.close(); // only the child holds it now: end of file means the server died
        m_display = ":" + readDisplayNumber(readEnd.fd);
        m_connection.reset(xcb_connect(m_display.c_str(), nullptr));
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("cannot connect to the test's Xvfb at " + m_display);
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data;
    } catch (...) {
        m_connection.reset();
        stop(m_pid);
        throw;
    }
}

// The connection is closed before the server is terminated, the same order the constructor uses on
// failure.
XServer::~XServer()
{
    m_connection.reset();
    stop(m_pid);
}

// Reads the whole root window in one GetImage request over all planes; for the 1024x768 screen the
// reply must hold 1024*4*768 = 3145728 bytes or the call throws.
QImage XServer::screenshot() const
{
    xcb_connection_t *const connection = m_connection.get();
    const int width = m_screen->width_in_pixels;
    const int height = m_screen->height_in_pixels;
    const xcb_get_image_cookie_t cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_screen->root, 0, 0,
                                                        static_cast<std::uint16_t>(width),
                                                        static_cast<std::uint16_t>(height), ~0u);
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection, cookie, nullptr), &std::free);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // Depth 24 on Xvfb is 32 bits a pixel, little-endian BGRX: Format_RGB32 once the pad byte is set.
    if (!reply || reply->depth != 24 || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) != rowBytes * static_cast<std::size_t>(height))
        throw std::runtime_error("cannot read the screen of " + m_display + " as 32-bit pixels");
    QImage image(width, height, QImage::Format_RGB32);
    const std::uint8_t *data = xcb_get_image_data(reply.get());
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::memcpy(line, data + rowBytes * static_cast<std::size_t>(y), rowBytes);
        // Forces the pad byte to 0xFF so each pixel is opaque in Format_RGB32, whatever the server
        // left there.
        for (int x = 0; x < width; ++x)
            line[x] |= 0xFF000000u;
    }
    return image;
}

// Keeps the root's viewable children with their geometry and WM_NAME, in the order QueryTree
// returns them, which X defines as bottom to top in stacking.
std::vector<ShownWindow> XServer::shownWindows() const
{
    xcb_connection_t *const connection = m_connection.get();
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, m_screen->root), nullptr), &std::free);
    if (!tree)
        throw std::runtime_error("cannot list the windows of " + m_display);
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());

    std::vector<ShownWindow> shown;
    for (int i = 0; i < count; ++i) {
        const xcb_window_t id = children[i];
        // All three requests go out before any reply is awaited, so each window costs one round
        // trip instead of three.
        const auto attributesCookie = xcb_get_window_attributes(connection, id);
        const auto geometryCookie = xcb_get_geometry(connection, id);
        // Reads at most 256 four-byte units, and only a STRING-typed value; any other type yields
        // an empty value and so an empty name.
        const auto titleCookie = xcb_get_property(connection, 0, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256);
        const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> attributes(
            xcb_get_window_attributes_reply(connection, attributesCookie, nullptr), &std::free);
        const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
            xcb_get_geometry_reply(connection, geometryCookie, nullptr), &std::free);
        const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> title(
            xcb_get_property_reply(connection, titleCookie, nullptr), &std::free);
        // A window may vanish between the listing and the questions: it is not shown then.
        if (!attributes || !geometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        std::string name;
        if (title)
            name.assign(static_cast<const char *>(xcb_get_property_value(title.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(title.get())));
        shown.push_back({id, QRect(geometry->x, geometry->y, geometry->width, geometry->height), name});
    }
    return shown;
}

// Returns the names of the atoms in the window's _NET_WM_STATE, or an empty set when that atom
// does not exist or the property cannot be read.
std::set<std::string> XServer::windowStates(xcb_window_t window) const
{
    xcb_connection_t *const connection = m_connection.get();
    constexpr std::string_view kProperty = "_NET_WM_STATE";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> property(
        xcb_intern_atom_reply(connection,
                              xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(kProperty.size()), kProperty.data()),
                              nullptr),
        &std::free);
    if (!property || property->atom == XCB_ATOM_NONE)
        return {};
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> value(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property->atom, XCB_ATOM_ATOM, 0, 64),
                               nullptr),
        &std::free);
    if (!value)
        return {};
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(value.get()));
    // The length is in bytes, so 12 bytes give three atoms; at most 64 atoms are fetched.
    const int count = xcb_get_property_value_length(value.get()) / static_cast<int>(sizeof(xcb_atom_t));
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Each name costs its own round trip; failed lookups are skipped, and the set sorts the
        // names and drops duplicates.
        const std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&std::free)> name(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atoms[i]), nullptr), &std::free);
        if (name)
            names.emplace(xcb_get_atom_name_name(name.get()),
                          static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

namespace {

// The XKEYBOARD requests and event the bell counter needs; libxcb has no header for them
// without libxcb-xkb's development files, so they are sent as the protocol lays them out.
xcb_extension_t g_xkbExtension = {"XKEYBOARD", 0};

constexpr std::uint8_t kXkbUseExtension = 0;
constexpr std::uint8_t kXkbSelectEvents = 1;
constexpr std::uint8_t kXkbBellNotify = 8;
constexpr std::uint16_t kXkbBellNotifyMask = 1u << kXkbBellNotify;
constexpr std::uint16_t kXkbUseCoreKeyboard = 0x100;

// Eight bytes in protocol order, asking for XKEYBOARD version 1.0.
struct XkbUseExtensionRequest
{
    std::uint8_t majorOpcode = 0; // filled in by libxcb, as is the length
    std::uint8_t minorOpcode = kXkbUseExtension;
    std::uint16_t length = 0;
    std::uint16_t wantedMajor = 1;
    std::uint16_t wantedMinor = 0;
};

// Sixteen bytes: affectWhich limits the change to bell notifications and selectAll turns them all
// on.
struct XkbSelectEventsRequest
{
    std::uint8_t majorOpcode = 0;
    std::uint8_t minorOpcode = kXkbSelectEvents;
    std::uint16_t length = 0;
    std::uint16_t deviceSpec = kXkbUseCoreKeyboard;
    std::uint16_t affectWhich = kXkbBellNotifyMask;
    std::uint16_t clear = 0;
    std::uint16_t selectAll = kXkbBellNotifyMask; // so no per-event details follow
    std::uint16_t affectMap = 0;
    std::uint16_t map = 0;
};

// Sends one fixed-size XKEYBOARD request; returns its sequence number.
template <class Request> unsigned sendXkb(xcb_connection_t *connection, Request &request, bool hasReply)
{
    // X request lengths count 4-byte units, so a fixed-size request must fill whole units; the two
    // structs here take 8 and 16 bytes.
    static_assert(sizeof(Request) % 4 == 0);
    iovec parts[4]; // libxcb uses the two before the request itself
    parts[2] = {&request, sizeof request};
    parts[3] = {nullptr, 0};
    // Two iovecs are passed, the request and an empty one; the last field is 1 when no reply is
    // expected.
    const xcb_protocol_request_t protocol{2, &g_xkbExtension, request.minorOpcode,
                                         static_cast<std::uint8_t>(hasReply ? 0 : 1)};
    return xcb_send_request(connection, XCB_REQUEST_CHECKED, parts + 2, &protocol);
}

void checkVoid(xcb_connection_t *connection, unsigned sequence, const std::string &what)
{
    if (xcb_generic_error_t *error = xcb_request_check(connection, {sequence})) {
        const int code = error->error_code;
        std::free(error);
        throw std::runtime_error(what + " failed with X error " + std::to_string(code));
    }
}

} // namespace

// Connects on its own, checks that XKEYBOARD is present, sends UseExtension and checks its reply,
// then selects bell notifications and follows the root's children; any failing step throws.
BellCounter::BellCounter(const std::string &display)
    : m_connection(xcb_connect(display.c_str(), nullptr))
{
    xcb_connection_t *const connection = m_connection.get();
    if (xcb_connection_has_error(connection))
        throw std::runtime_error("cannot connect to " + display + " to count bells");
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &g_xkbExtension);
    if (!xkb || !xkb->present)
        throw std::runtime_error(display + " has no XKEYBOARD extension to report bells");
    // Every XKEYBOARD event arrives with this base code; take tells bell notifications apart by
    // the kind byte.
    m_xkbFirstEvent = xkb->first_event;

    XkbUseExtensionRequest use;
    xcb_generic_error_t *error = nullptr;
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> used(
        static_cast<std::uint8_t *>(xcb_wait_for_reply(connection, sendXkb(connection, use, true), &error)), &std::free);
    std::free(error);
    if (!used || used.get()[1] == 0) // the reply's second byte: supported
        throw std::runtime_error(display + " does not let this client use XKEYBOARD 1.0");

    XkbSelectEventsRequest select;
    checkVoid(connection, sendXkb(connection, select, false), "selecting XKB bell notifications");
    const std::uint32_t substructure = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    checkVoid(connection,
              xcb_change_window_attributes_checked(connection, m_root, XCB_CW_EVENT_MASK, &substructure).sequence,
              "following the root window's children");
}

void BellCounter::take(const xcb_generic_event_t &event)
{
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_CREATE_NOTIFY) {
        const auto &created = reinterpret_cast<const xcb_create_notify_event_t &>(event);
        if (created.parent == m_root) {
            m_windows.insert(created.window);
            ++m_windowsCreated;
        }
    } else if (type == XCB_DESTROY_NOTIFY) {
        // Erasing an id never inserted, such as a window older than this counter, leaves the set
        // unchanged.
        m_windows.erase(reinterpret_cast<const xcb_destroy_notify_event_t &>(event).window);
    } else if (type == m_xkbFirstEvent && event.pad0 == kXkbBellNotify) { // pad0: the XKB event's kind
        ++m_bells;
    }
}

// Drains events until at least one root child was created and every tracked child is gone, then
// returns the bells seen; one window created and destroyed with two bells between returns 2.
std::optional<int> BellCounter::bellsOnceWindowsGone(std::chrono::milliseconds limit)
{
    xcb_connection_t *const connection = m_connection.get();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            take(*event);
            std::free(event);
        }
        if (xcb_connection_has_error(connection))
            throw std::runtime_error("the bell counter's connection broke");
        // Windows present before construction are not tracked; with no creation yet it keeps
        // waiting until the limit, giving nullopt.
        if (m_windowsCreated > 0 && m_windows.empty())
            return m_bells;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            return std::nullopt;
        // poll sleeps until the server sends more or the deadline passes; its result is unused
        // since the loop drains and re-checks either way.
        pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&readable, 1, static_cast<int>(left.count()));
    }
}

} // namespace e2e
