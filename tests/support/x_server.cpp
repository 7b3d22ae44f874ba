// XServer: starting and stopping Xvfb, reading the screen and the program's windows through xcb.
#include "tests/support/x_server.h"

#include "tests/support/xcb_properties.h"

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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testsupport {

namespace {

using namespace std::chrono_literals;

// Xvfb's -displayfd is given this number, and the child moves the pipe's write end onto it.
constexpr int kDisplayFd = 3; // the descriptor Xvfb writes its display number to
// Used by readDisplayNumber as the limit for Xvfb to report its display.
constexpr auto kStartLimit = 10s;

// Each PATH entry is tried in order. For example, "/a:/b" tries "/a/Xvfb" and then "/b/Xvfb".
// Without PATH, "/usr/bin:/bin" is searched.
std::string findOnPath(std::string_view program)
{
    const char *path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string candidate = std::string(rest.substr(0, colon)) + "/" + std::string(program);
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        // After the last entry, find returns npos and the loop ends with an empty rest.
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    throw std::runtime_error(std::string(program) + " is not on PATH (tools/setup.sh installs it)");
}

// Closes its descriptor when destroyed. close() sets fd to −1, so calling it again does nothing.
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
    // A pid of 0 or less means there is no child: the server has already been stopped, or was
    // never started.
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    // Polls with WNOHANG every 5 ms for up to 2 s after SIGTERM. A server still there after that
    // is killed with SIGKILL and waited for until it is reaped.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(5ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// Reads the display number Xvfb writes (digits and a newline) once it accepts connections.
std::string readDisplayNumber(int fd)
{
    // Reads until a newline has arrived and returns what comes before the first one. For example,
    // "1\n" gives "1", and the display becomes ":1".
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= 0ms)
            throw std::runtime_error("Xvfb did not report a display within 10 s");
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready <= 0)
            continue; // interrupted, or the time is up (checked above)
        char buffer[32];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // End of file means every write end is closed. After the parent closes its own copy, that
        // can only mean Xvfb exited.
        if (got <= 0)
            throw std::runtime_error("Xvfb exited before reporting a display");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text.substr(0, text.find('\n'));
}

// An empty list when the query fails, which is how a destroyed window shows up.
std::vector<xcb_window_t> children(xcb_connection_t *connection, xcb_window_t window)
{
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree)
        return {}; // gone meanwhile
    const xcb_window_t *first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// Viewable means the window and all its ancestors are mapped.
bool viewable(xcb_connection_t *connection, xcb_window_t window)
{
    const XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

XServer::XServer(const XServerOptions &options) : m_size(options.size)
{
    const std::string xvfb = findOnPath("Xvfb");
    // For example, 1024 x 768 gives "1024x768x24".
    const std::string screen =
        std::to_string(options.size.width()) + "x" + std::to_string(options.size.height()) + "x24";
    // -nolisten tcp leaves only local connections. The options' extra arguments follow these.
    std::vector<std::string> arguments = {"Xvfb", "-displayfd", std::to_string(kDisplayFd), "-screen", "0",
                                          screen, "-nolisten", "tcp"};
    arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
    // argv is built before fork, so the child does no allocation before exec. The pointers go into
    // arguments, which lives until exec.
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // O_CLOEXEC keeps both ends out of other programs. In the child, only the copy on descriptor 3
    // is made to survive exec.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    const FileDescriptor readEnd(ends[0]);
    FileDescriptor writeEnd(ends[1]);
    const FileDescriptor devNull(::open("/dev/null", O_RDWR | O_CLOEXEC));
    // Taken before fork so the child can tell whether its parent is still the process that started
    // it.
    const pid_t parent = ::getpid();

    m_pid = ::fork();
    if (m_pid < 0)
        throw std::runtime_error("fork failed");
    if (m_pid == 0) {
        // Child: only async-signal-safe calls until exec. The server dies with the process
        // that started it even when that is killed, so no Xvfb outlives a crashed test.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A parent that died before prctl took effect sends no death signal, so the child ends
        // itself instead of starting an orphan server.
        if (::getppid() != parent)
            ::_exit(127);
        // dup2 onto the same descriptor leaves its close-on-exec flag set, so the flag is cleared
        // directly. dup2 onto 0 to 2 and 3 clears the flag on the copies.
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

    // Any failure after fork stops the server before rethrowing, so no Xvfb is left running.
    try {
        writeEnd.close(); // only the child holds it now: end of file means the server died
        m_display = ":" + readDisplayNumber(readEnd.fd);
        m_connection.reset(xcb_connect(m_display.c_str(), nullptr));
        if (xcb_connection_has_error(m_connection.get()))
            throw std::runtime_error("cannot connect to the private Xvfb at " + m_display);
        // The root window of the first screen, the only one the command line sets up.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection.get())).data->root;
    } catch (...) {
        m_connection.reset();
        stop(m_pid);
        throw;
    }
}

// Also safe after an explicit kill(): m_pid is then −1 and stop returns at once.
XServer::~XServer() { kill(); }

// The connection is closed before the server stops. Afterwards, screenshot throws, because the
// connection is null.
void XServer::kill()
{
    m_connection.reset();
    stop(m_pid);
    m_pid = -1;
}

// The whole screen, at the size Xvfb was started with.
QImage XServer::screenshot() const { return screenshot(QRect(QPoint(), m_size)); }

QImage XServer::screenshot(const QRect &area) const
{
    xcb_connection_t *const connection = m_connection.get();
    if (!connection)
        throw std::runtime_error("the X server " + m_display + " is gone");
    // A plane mask of all ones asks for every bit plane.
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, static_cast<std::int16_t>(area.x()),
                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                      static_cast<std::uint16_t>(area.height()), ~0u),
        nullptr));
    // 4 bytes a pixel, e.g. 4096 bytes for a 1024-pixel row. The data length must equal rowBytes ×
    // height, which allows no padding between rows.
    const std::size_t rowBytes = static_cast<std::size_t>(area.width()) * 4;
    // Depth 24 on Xvfb is 32 bits a pixel, little-endian BGRX: Format_RGB32 once the pad byte is set.
    if (!reply || reply->depth != 24 ||
        static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) != rowBytes * static_cast<std::size_t>(area.height()))
        throw std::runtime_error("cannot read the screen of " + m_display + " as 32-bit pixels");
    QImage image(area.size(), QImage::Format_RGB32);
    const std::uint8_t *data = xcb_get_image_data(reply.get());
    for (int y = 0; y < area.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::memcpy(line, data + rowBytes * static_cast<std::size_t>(y), rowBytes);
        for (int x = 0; x < area.width(); ++x)
            line[x] |= 0xFF000000u;
    }
    return image;
}

// Windows whose _NET_WM_PID equals pid, and which are viewable, with their position on the root,
// size and title.
std::vector<ShownWindow> XServer::programWindows(qint64 pid) const
{
    xcb_connection_t *const connection = m_connection.get();
    const xcb_atom_t pidProperty = internAtom(connection, "_NET_WM_PID");
    const std::vector<std::uint32_t> wanted = {static_cast<std::uint32_t>(pid)};

    // A top-level window is a child of the root, or under a reparenting window manager a
    // child (or grandchild) of the frame that is the root's child.
    std::vector<xcb_window_t> found;
    // The lambda takes itself as self so it can recurse. It stops descending at a match. Depths 1
    // to 3 are the root's children, grandchildren and great-grandchildren; nothing deeper is
    // searched.
    const auto search = [&](auto &self, xcb_window_t window, int depth) -> void {
        if (property32(connection, window, pidProperty, XCB_ATOM_CARDINAL, 1) == wanted) {
            found.push_back(window);
            return;
        }
        if (depth < 3)
            for (const xcb_window_t child : children(connection, window))
                self(self, child, depth + 1);
    };
    // Only viewable top-level windows are searched, so windows that are not mapped, and those
    // under them, are skipped.
    for (const xcb_window_t topLevel : children(connection, m_root))
        if (viewable(connection, topLevel))
            search(search, topLevel, 1);

    std::vector<ShownWindow> shown;
    for (const xcb_window_t id : found) {
        // A window may vanish between the listing and the questions: it is not shown then.
        const XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
        // Geometry gives the position relative to the parent, such as a frame. Translating (0, 0)
        // to the root gives the position on the screen.
        const XcbReply<xcb_translate_coordinates_reply_t> origin(xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, m_root, 0, 0), nullptr));
        // The length is in 4-byte units, so at most 1024 bytes of title are read.
        const XcbReply<xcb_get_property_reply_t> title(xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
            nullptr));
        // Viewability is checked again, because the window may have been unmapped since the
        // listing.
        if (!geometry || !origin || !viewable(connection, id))
            continue;
        // The name stays empty when the title cannot be read.
        std::string name;
        if (title)
            name.assign(static_cast<const char *>(xcb_get_property_value(title.get())),
                        static_cast<std::size_t>(xcb_get_property_value_length(title.get())));
        shown.push_back({id, QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height), name});
    }
    return shown;
}

// The names of the atoms in the window's _NET_WM_STATE, up to 64 of them. An atom whose name
// cannot be fetched is left out. A set makes order and duplicates irrelevant.
std::set<std::string> XServer::windowStates(xcb_window_t window) const
{
    xcb_connection_t *const connection = m_connection.get();
    std::set<std::string> names;
    for (const xcb_atom_t state :
         property32(connection, window, internAtom(connection, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64)) {
        const XcbReply<xcb_get_atom_name_reply_t> name(
            xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, state), nullptr));
        if (name)
            names.emplace(xcb_get_atom_name_name(name.get()),
                          static_cast<std::size_t>(xcb_get_atom_name_name_length(name.get())));
    }
    return names;
}

} // namespace testsupport
