// Start-up and the event loop.
#include "runtime/application.h"

#include "runtime/display_check.h"
#include "runtime/display_loss.h"
#include "runtime/program_end.h"
#include "runtime/runtime_error.h"
#include "runtime/services.h"

#include <QApplication>

#include <cstdio>
#include <optional>
#include <string>

namespace runtime {

int runProgram(const char *programName, const std::function<std::shared_ptr<Form>()> &startupForm)
{
    std::optional<DisplayProbe> probe(std::in_place);
    if (const auto &problem = probe->problem()) {
        std::fprintf(stderr, "corvantis: %s\n", problem->c_str());
        return 1;
    }

    // Qt is given the program's name only: the program reads no command line.
    std::string name = programName ? programName : "corvantis";
    int argc = 1;
    char *argv[] = {name.data(), nullptr};
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvantis"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    probe.reset(); // Qt holds its own connection now
    const DisplayLossReport displayLoss;
    program_end::reset();

    // Start-up: the start-up form's default instance is loaded (its Load runs) and shown.
    runReportingErrors("corvantis", [&] {
        const std::shared_ptr<Form> form = startupForm();
        check(form->show(), form->name(), "show");
    });

    const int loopStatus = program_end::requested() ? 0 : QApplication::exec();
    // The status the program asked for holds, also when closing its error message, the last
    // window, has told the loop to quit with 0 as well.
    const int status = program_end::requested() ? program_end::status() : loopStatus;
    releaseDefaultInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}

} // namespace runtime
