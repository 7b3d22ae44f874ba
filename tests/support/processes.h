// The processes a test starts on its X server: the program under test, and short-lived tools
// (xdotool) whose end the test waits for.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <optional>
#include <string>

namespace testsupport {

/// The test's own environment, made neutral for the program: DISPLAY set to `display`, or
/// removed when there is none, nothing that would steer Qt away from X11, and a D-Bus session
/// address where no bus answers. Without an address, libdbus would start a session bus of its
/// own where dbus-x11 is installed (a helper window on the test's display and a daemon that
/// outlives the test); a desktop's own bus would start services for the program that outlive it.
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
    ProgramRun(const QString &program, const QProcessEnvironment &environment, const QStringList &arguments = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun &) = delete;
    ProgramRun &operator=(const ProgramRun &) = delete;

    bool running() const { return m_process.state() != QProcess::NotRunning; }

    qint64 pid() const { return m_pid; }

    /// Waits at most `limit` for the program to end; nothing when it is still running.
    std::optional<Exit> waitForExit(std::chrono::milliseconds limit);

    /// Everything the program wrote to standard error so far.
    QByteArray standardError();

private:
    QProcess m_process;
    qint64 m_pid = 0;
    QByteArray m_standardError;
};

/// Runs `program` with `arguments` to its end (at most 5 s); throws std::runtime_error when it
/// cannot be started, takes longer or fails.
void runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment);

} // namespace testsupport
