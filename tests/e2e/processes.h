// The processes an end-to-end test starts: the program under test, and short-lived tools
// (xdotool) whose end the test waits for.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>

namespace e2e {

/// The test's own environment, made neutral for the program: DISPLAY set to `display`, or
/// removed when there is none, and nothing that would steer Qt away from X11.
QProcessEnvironment programEnvironment(const std::optional<std::string> &display);

/// How a process ended by itself.
struct Exit
{
    int status = 0;
    bool crashed = false; // killed by a signal: abort, segfault, ...
};

/// A running program, killed and reaped when destroyed if it is still running.
class ProgramRun
{
public:
    ProgramRun(const QString &program, const QProcessEnvironment &environment);
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool running() const { return m_process.state() != QProcess::NotRunning; }

    /// Waits at most `limit` for the program to end; nothing when it is still running.
    std::optional<Exit> waitForExit(std::chrono::milliseconds limit);

    /// Everything the program wrote to standard error so far.
    QByteArray standardError();

private:
    QProcess m_process;
    QByteArray m_standardError;
};

/// Runs `program` with `arguments` to its end (at most 5 s); throws std::runtime_error when it
/// cannot be started, takes longer or fails.
void runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);

} // namespace e2e
