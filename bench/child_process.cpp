// ChildProcess: fork and exec, pidfd for bounded waits, wait4 for the resource usage.
#include "bench/child_process.h"

#include "bench/system_error.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/pidfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

namespace {

std::vector<char *> nullTerminated(const std::vector<std::string> &strings)
{
    std::vector<char *> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string &s : strings)
        pointers.push_back(const_cast<char *>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// In the forked child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void execChild(char *const argv[], char *const envp[], pid_t parent, int input, int output,
                            int reportFd, int errorPipe)
{
    // If the bench dies, so does every child, whatever killed the bench; a group of its own
    // lets the bench end whatever the child started too.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent || ::setpgid(0, 0) != 0)
        ::_exit(127);
    const bool placed = ::dup2(input, 0) == 0 && ::dup2(output, 1) == 1 && ::dup2(output, 2) == 2 &&
                        (reportFd < 0 || reportFd == kReportFd || ::dup2(reportFd, kReportFd) == kReportFd) &&
                        (reportFd != kReportFd || ::fcntl(kReportFd, F_SETFD, 0) == 0);
    if (placed)
        ::execvpe(argv[0], argv, envp);
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

} // namespace

std::string Ending::describe() const
{
    if (signal != 0)
        return std::string("killed by signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")";
    return "exit status " + std::to_string(exitStatus);
}

ChildProcess::ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                           int reportFd)
    : m_name(argv.at(0))
{
    const std::vector<char *> arguments = nullTerminated(argv);
    const std::vector<char *> variables = nullTerminated(environment);
    const UniqueFd input(::open("/dev/null", O_RDONLY | O_CLOEXEC));
    if (!input)
        throwSystemError("open /dev/null");
    m_output = UniqueFd(::memfd_create("child-output", MFD_CLOEXEC));
    if (!m_output)
        throwSystemError("memfd_create");
    // The exec failure travels back on a pipe that a successful exec closes.
    Pipe execError = makePipe();

    const pid_t parent = ::getpid();
    m_pid = ::fork();
    if (m_pid < 0)
        throwSystemError("fork for " + m_name);
    if (m_pid == 0)
        execChild(arguments.data(), variables.data(), parent, input.get(), m_output.get(), reportFd,
                  execError.write.get());

    ::setpgid(m_pid, m_pid); // as the child does: whichever runs first, the group exists
    m_pidFd = UniqueFd(::pidfd_open(m_pid, 0));
    if (!m_pidFd) {
        const int error = errno;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        errno = error;
        throwSystemError("pidfd_open for " + m_name);
    }
    execError.write.reset(); // only the child's copy is left: exec closes it
    int error = 0;
    if (::read(execError.read.get(), &error, sizeof error) == sizeof error) {
        waitForEnd(std::chrono::seconds(5));
        errno = error;
        throwSystemError("cannot run " + m_name);
    }
}

ChildProcess::~ChildProcess()
{
    if (m_ending || m_pid <= 0)
        return;
    signal(SIGKILL);
    waitForEnd(std::chrono::seconds(5));
}

void ChildProcess::signal(int number) const
{
    // Until it is reaped its id, and so its group's, cannot be taken by another process.
    if (!m_ending && m_pid > 0)
        ::kill(-m_pid, number);
}

std::optional<Ending> ChildProcess::waitForEnd(std::chrono::milliseconds timeout)
{
    if (m_ending)
        return m_ending;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pollfd ready{m_pidFd.get(), POLLIN, 0};
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int count = ::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (count > 0)
            break;
        if (count == 0)
            return std::nullopt;
        if (errno != EINTR)
            throwSystemError("poll for the end of " + m_name);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(m_pid, &status, 0, &usage) != m_pid)
        throwSystemError("wait4 for " + m_name);
    m_ending = Ending{WIFEXITED(status) ? WEXITSTATUS(status) : 0, WIFSIGNALED(status) ? WTERMSIG(status) : 0,
                      usage.ru_maxrss};
    return m_ending;
}

std::string ChildProcess::output(std::size_t limit) const
{
    struct stat info{};
    if (::fstat(m_output.get(), &info) != 0)
        return {};
    const auto size = static_cast<std::size_t>(info.st_size);
    const std::size_t start = size > limit ? size - limit : 0;
    std::string text(size - start, '\0');
    const auto got = ::pread(m_output.get(), text.data(), text.size(), static_cast<off_t>(start));
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return text;
}

} // namespace bench
