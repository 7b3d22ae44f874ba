// The runtime's default services and the calls that go through them.
#include "runtime/services.h"

#include "runtime/locale_time.h"
#include "runtime/program_end.h"
#include "runtime/runtime_error.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTime>

#include <cstdio>

namespace runtime {

namespace program_end {
namespace {
bool g_handlersStopped = false;
bool g_requested = false;
int g_status = 0;
} // namespace

void request(int exitStatus)
{
    g_handlersStopped = true;
    g_requested = true;
    g_status = exitStatus;
    // Before the event loop runs, exit() would be lost; the start-up code checks requested().
    QCoreApplication::exit(exitStatus);
}

void stopHandlers() { g_handlersStopped = true; }
bool handlersStopped() { return g_handlersStopped; }
bool requested() { return g_requested; }
int status() { return g_status; }

void reset()
{
    g_handlersStopped = false;
    g_requested = false;
    g_status = 0;
}
} // namespace program_end

namespace {

TimeOfDay currentTimeOfDay()
{
    const QTime now = QTime::currentTime();
    return {now.hour(), now.minute(), now.second()};
}

bool displayShowsDialogs()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// A message box modal to the whole program, up until the person closes it. Where nobody could
// see or close it (no real display), there is none.
void showErrorBox(const RuntimeError &error)
{
    if (displayShowsDialogs())
        QMessageBox::critical(nullptr, QStringLiteral("Corvantis"),
                              QStringLiteral("Run-time error\n\n%1").arg(QString::fromStdString(error.what())));
}

void reportOnStandardError(const RuntimeError &error)
{
    std::fprintf(stderr, "corvantis: run-time error: %s\n", error.what());
    std::fflush(stderr);
    // No handler of the program runs from here on, also while the message is up. The end is
    // requested only once it is closed: ending the event loop now would close it at once.
    program_end::stopHandlers();
    services().showErrorMessage(error);
    services().end(1);
}

} // namespace

Services Services::defaults()
{
    Services s;
    s.clock = currentTimeOfDay;
    s.formatTime = [](TimeOfDay time) { return formatTimeIn(QLocale::system(), time); };
    s.beep = [] { QApplication::beep(); };
    s.end = program_end::request;
    s.reportError = reportOnStandardError;
    s.showErrorMessage = showErrorBox;
    s.failVisible = [](const std::string &, int, Boolean) { return false; };
    s.failUnload = [](const std::string &) { return false; };
    s.failShow = [](const std::string &) { return false; };
    return s;
}

Services &services()
{
    static Services s = Services::defaults();
    return s;
}

TimeOfDay timeOfDay() { return services().clock(); }
Text formatTime(TimeOfDay time) { return services().formatTime(time); }
void beep() { services().beep(); }
void endProgram() { services().end(0); }
void reportError(const RuntimeError &error) { services().reportError(error); }

void runReportingErrors(std::string_view object, const std::function<void()> &procedure)
{
    try {
        procedure();
    } catch (const RuntimeError &error) {
        reportError(error);
    } catch (const std::exception &error) {
        reportError(RuntimeError(object, error.what()));
    }
}

} // namespace runtime
