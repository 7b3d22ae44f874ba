// ChildProcess: a process the bench starts (a measured child), with a bounded
// wait for its end, its peak memory from wait4(), and its output kept for error messages.
// It never outlives the bench: killed with all it started when the object goes, and by the
// kernel if the bench dies.
#pragma once

#include "bench/unique_fd.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

/// The child's report channel: the parent puts a pipe there before the child starts.
inline constexpr int kReportFd = 3;

/// How a child ended.
struct Ending
{
    int exitStatus = 0; ///< the status it returned, when it was not killed
    int signal = 0;     ///< the signal that killed it, or 0
    long peakRssKiB = 0;

    bool succeeded() const { return signal == 0 && exitStatus == 0; }
    std::string describe() const;
};

class ChildProcess
{
public:
    /// Starts argv[0] (looked up in PATH when it has no slash) with `environment`. Standard
    /// input is /dev/null, standard output and error go to a buffer kept in memory, and
    /// `reportFd`, unless -1, becomes the child's kReportFd. Throws when it cannot start.
    ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &environment,
                 int reportFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    /// Its end, waiting at most `timeout`; nullopt when it is still running then.
    std::optional<Ending> waitForEnd(std::chrono::milliseconds timeout);

    /// Sends `signal` to it and to what it started (its process group), unless it has ended.
    void signal(int number) const;

    /// What it wrote on standard output and error so far (the last `limit` bytes).
    std::string output(std::size_t limit = 4096) const;

    const std::string &name() const { return m_name; }

private:
    std::string m_name;
    pid_t m_pid = -1;
    UniqueFd m_pidFd;
    UniqueFd m_output;
    std::optional<Ending> m_ending;
};

} // namespace bench
