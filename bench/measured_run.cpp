// A measured run.
#include "bench/measured_run.h"

#include "bench/card_places.h"
#include "bench/child_process.h"
#include "bench/system_error.h"

#include <array>
#include <charconv>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace {

using namespace std::chrono_literals;

constexpr auto kStartTimeout = 10s; // a cold start under load may be slow
// Bounds each step after the start: the old windows going, both focus waits, and the second card
// appearing after the key.
constexpr auto kStepTimeout = 5s;
constexpr auto kEndTimeout = 10s;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ru_maxrss is in kibibytes; multiplying by 1024 gives bytes and dividing by 1e6 gives decimal
// megabytes, so 51200 KiB is 52.4288 MB.
double toMegabytes(long kibibytes) { return static_cast<double>(kibibytes) * 1024.0 / 1e6; }

// The decode count the program child wrote on its report channel before it ended.
int decodeCount(const UniqueFd &report)
{
    std::array<char, 32> text{};
    // One read is enough because the child has already ended; on the nonblocking read end, an
    // empty pipe returns an error rather than waiting, and that throws.
    const auto got = ::read(report.get(), text.data(), text.size());
    int count = -1;
    if (got <= 0 || std::from_chars(text.data(), text.data() + got, count).ec != std::errc())
        throw std::runtime_error("it wrote no decode count");
    return count;
}

} // namespace

RunFigures measureRun(Subject subject, const std::string &self, const Screen &screen)
{
    // The last run's windows may outlive its process for a moment, until the server has seen
    // its connection close.
    screen.cards.waitForNoCard(kFirstScreenCard, Clock::now() + kStepTimeout, "the last run's windows to go");

    Pipe report = makePipe();
    // Taken before the fork, so the start figure includes process creation and exec.
    const Clock::time_point start = Clock::now();
    ChildProcess child({self, "--child", std::string(subjectName(subject))}, screen.environment, report.write.get());
    // Once the parent's copy is closed, the pipe reaches end of file as soon as the child ends.
    report.write.reset(); // the child holds the only write end
    if (::fcntl(report.read.get(), F_SETFL, O_NONBLOCK) != 0)
        throwSystemError("fcntl on the report channel");

    // Checks with a zero wait between screenshots, so a child that ends early fails the card wait
    // at once and the error carries how it ended.
    const auto stillRunning = [&child] {
        if (const std::optional<Ending> ending = child.waitForEnd(0ms))
            throw std::runtime_error("it ended early, with " + ending->describe());
    };
    RunFigures figures;
    try {
        const Clock::time_point firstCard =
            screen.cards.waitForCard(kFirstScreenCard, start + kStartTimeout, "the first screen's card", stillRunning);
        figures.startMs = millisecondsBetween(start, firstCard);

        screen.keyboard.waitForFocus(kStepTimeout, "the first screen to take the keyboard focus");
        // Checked before the key, so a card that is already at the second place cannot be taken as
        // the second screen's answer.
        if (screen.cards.cardAt(kSecondScreenCard))
            throw std::runtime_error("the first screen already shows a card where the second screen's first card goes");
        // Taken just before the key is sent, so handOverMs runs from the key press to the
        // screenshot answer that shows the second card.
        const Clock::time_point key = Clock::now();
        screen.keyboard.pressSpace();
        const Clock::time_point secondCard =
            screen.cards.waitForCard(kSecondScreenCard, key + kStepTimeout, "the second screen's card", stillRunning);
        figures.handOverMs = millisecondsBetween(key, secondCard);

        screen.keyboard.waitForFocus(kStepTimeout, "the second screen to take the keyboard focus");
        screen.keyboard.pressSpace();
        const std::optional<Ending> ending = child.waitForEnd(kEndTimeout);
        if (!ending)
            throw std::runtime_error("it did not end within 10 s of the last key");
        if (!ending->succeeded())
            throw std::runtime_error("it ended with " + ending->describe());
        figures.peakRssMB = toMegabytes(ending->peakRssKiB);
        if (subject == Subject::Program)
            figures.decodes = decodeCount(report.read);
    } catch (const std::exception &error) {
        // Every failure is rethrown with the subject's name and the child's last output; the
        // ChildProcess destructor then kills the child's process group.
        throw std::runtime_error(std::string(subjectName(subject)) + " run failed: " + error.what() +
                                 "\n--- its output ---\n" + child.output());
    }
    return figures;
}

} // namespace bench
