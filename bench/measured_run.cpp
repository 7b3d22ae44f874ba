// A measured run.
#include "bench/measured_run.h"

#include "bench/child_process.h"
#include "bench/clock.h"
#include "bench/key_press.h"
#include "bench/line_reader.h"
#include "bench/report_line.h"

#include <stdexcept>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kFirstPaintTimeout = 10s; // a cold start under load may be slow
constexpr auto kStepTimeout = 5s;
constexpr auto kEndTimeout = 10s;

ReportLine awaitEvent(LineReader &reader, std::string_view event, std::chrono::milliseconds timeout,
                      std::string_view what)
{
    const Deadline deadline = deadlineIn(timeout);
    for (;;) {
        const std::optional<std::string> text = reader.nextLine(deadline, what);
        if (!text)
            throw std::runtime_error("the child closed its report channel before " + std::string(what));
        const std::optional<ReportLine> line = parseReportLine(*text);
        if (!line)
            throw std::runtime_error("unreadable report line \"" + *text + "\" while waiting for " + std::string(what));
        if (line->event == event)
            return *line;
    }
}

double toMegabytes(long kibibytes) { return static_cast<double>(kibibytes) * 1024.0 / 1e6; }

} // namespace

RunFigures measureRun(Subject subject, const std::string &self, const std::vector<std::string> &environment)
{
    Pipe report = makePipe();
    const Nanoseconds start = monotonicNow();
    ChildProcess child({self, "--child", std::string(subjectName(subject))}, environment, report.write.get());
    report.write.reset(); // the child holds the only write end: its end closes the channel
    LineReader reader(std::move(report.read));

    RunFigures figures;
    try {
        const ReportLine paint = awaitEvent(reader, "paint", kFirstPaintTimeout, "the first paint");
        figures.startToPaintMs = toMilliseconds(paint.value - start);
        pressSpace(environment);
        if (subject == Subject::Program) {
            const ReportLine key = awaitEvent(reader, "key", kStepTimeout, "the key press on " + paint.window);
            const ReportLine reveal = awaitEvent(reader, "paint", kStepTimeout, "the second window's first paint");
            figures.keyToRevealMs = toMilliseconds(reveal.value - key.value);
            pressSpace(environment);
            figures.decodes = static_cast<int>(awaitEvent(reader, "decodes", kStepTimeout, "the decode count").value);
        }
        const std::optional<Ending> ending = child.waitForEnd(kEndTimeout);
        if (!ending)
            throw std::runtime_error("it did not end within 10 s of the last key");
        if (!ending->succeeded())
            throw std::runtime_error("it ended with " + ending->describe());
        figures.peakRssMB = toMegabytes(ending->peakRssKiB);
    } catch (const std::exception &error) {
        throw std::runtime_error(std::string(subjectName(subject)) + " run failed: " + error.what() +
                                 "\n--- its output ---\n" + child.output());
    }
    return figures;
}

} // namespace bench
