// Starting, watching and ending the processes of the tests on an X server.
#include "tests/support/processes.h"

#include <stdexcept>

namespace testsupport {

using namespace std::chrono_literals;

QProcessEnvironment programEnvironment(const std::optional<std::string> &display)
{
    // The test's own environment is the base, so PATH and the rest stay as they were.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The tests' own platform choice (offscreen) and a desktop's Wayland session would take
    // the program off the X server the test gives it.
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    // With no display given, DISPLAY stays removed.
    if (display)
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(*display));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/no-session-bus"));
    return environment;
}

// Standard output is discarded, while standard error stays in its pipe for standardError. The pid
// is read only after the process has started.
ProgramRun::ProgramRun(const QString &program, const QProcessEnvironment &environment, const QStringList &arguments)
{
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(program);
    m_process.setArguments(arguments);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start();
    // Throws when the process has not started within 5 s.
    if (!m_process.waitForStarted(5000))
        throw std::runtime_error("cannot start " + program.toStdString() + ": " + m_process.errorString().toStdString());
    m_pid = m_process.processId();
}

ProgramRun::~ProgramRun()
{
    // Kill, then wait, so the process is reaped before m_process goes away.
    if (running()) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

std::optional<Exit> ProgramRun::waitForExit(std::chrono::milliseconds limit)
{
    // A program that has already ended returns its exit at once, without waiting.
    if (running() && !m_process.waitForFinished(static_cast<int>(limit.count())))
        return std::nullopt;
    return Exit{m_process.exitCode(), m_process.exitStatus() == QProcess::CrashExit};
}

QByteArray ProgramRun::standardError()
{
    // readAllStandardError returns only what is new since the last read, so all of it is kept here
    // and returned in full each time.
    m_standardError += m_process.readAllStandardError();
    return m_standardError;
}

void runTool(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    const std::string command = (program + ' ' + arguments.join(' ')).toStdString();
    if (!tool.waitForStarted(5000))
        throw std::runtime_error("cannot start " + command + ": " + tool.errorString().toStdString() +
                                 " (tools/setup.sh installs it)");
    // On timeout the tool is killed and reaped, waiting up to 1 s, before throwing.
    if (!tool.waitForFinished(5000)) {
        tool.kill();
        tool.waitForFinished(1000);
        throw std::runtime_error(command + " did not finish within 5 s");
    }
    // A crash and a nonzero status both fail, with the tool's standard error in the message.
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw std::runtime_error(command + " failed: " + tool.readAllStandardError().toStdString());
}

} // namespace testsupport
