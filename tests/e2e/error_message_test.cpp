// A run-time error through the real event loop: the program with one call made to fail shows
// its message until the person closes it, no handler of the program runs meanwhile, and the
// run then ends with status 1 and the one line on stderr.
#include "trick_on_screen.h"

#include "tests/support/bell_counter.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using e2e::Clock;
using testsupport::ShownWindow;

constexpr auto kMessageStaysFor = 1s;

struct Failure
{
    std::string_view name;
    QString point;         // the failing program's argument
    bool atHandOver;       // made to happen by a key on the selection screen
    std::string_view line; // on stderr
    QString closing;       // the key that closes the message, or "click" on its button

    friend void PrintTo(const Failure &failure, std::ostream *out) { *out << failure.name; }
};

// Each closes the message its own way, so that every way is tried.
const std::array kFailures = {
    Failure{"InTheSelectionScreensLoad", "start-up", false,
            "corvantis: run-time error: Form1.Image1: set Visible failed", "Return"},
    Failure{"ShowingTheRevealScreen", "hand-over-show", true, "corvantis: run-time error: frmResult2: show failed",
            "Escape"},
    // The selection screen stays up behind the message: a key it took would hand over and beep.
    Failure{"UnloadingTheSelectionScreen", "hand-over-unload", true, "corvantis: run-time error: Form1: unload failed",
            "click"},
};

// The middle of the lowest thing drawn on the message, its button: the run of rows, from the
// bottom up, that differ from the background, and the columns where they do.
QPoint lowestBlockCentre(const QImage &message)
{
    const QRgb background = message.pixel(1, message.height() - 2);
    const auto rowDrawn = [&](int y) {
        for (int x = 0; x < message.width(); ++x)
            if (message.pixel(x, y) != background)
                return true;
        return false;
    };
    int bottom = message.height() - 1;
    while (bottom > 0 && !rowDrawn(bottom))
        --bottom;
    int top = bottom;
    while (top > 0 && rowDrawn(top - 1))
        --top;
    int left = message.width();
    int right = -1;
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < message.width(); ++x)
            if (message.pixel(x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {(left + right) / 2, (top + bottom) / 2};
}

// The screen with the message's place blacked out: what lies behind it.
QImage behind(QImage screen, const QRect &message)
{
    QPainter(&screen).fillRect(message, Qt::black);
    return screen;
}

class RunTimeError : public e2e::TrickOnScreen, public ::testing::WithParamInterface<Failure>
{
protected:
    // For kObserveFor: the program runs on, the message stays and nothing behind it changes.
    void expectMessageUnchanged(const ShownWindow &message, const QImage &shown)
    {
        const auto until = Clock::now() + e2e::kObserveFor;
        while (Clock::now() < until) {
            ASSERT_TRUE(m_program->running()) << "ended with status " << m_program->waitForExit(0ms)->status;
            const std::vector<ShownWindow> windows = m_server.programWindows(m_program->pid());
            ASSERT_TRUE(std::ranges::any_of(windows, [&](const ShownWindow &w) { return w.id == message.id; }))
                << "the message closed; " << whatIsShown("message-gone");
            if (const QImage now = m_server.screenshot(); behind(now, message.geometry) != behind(shown, message.geometry)) {
                now.save(QString::fromStdString(e2e::screenshotFile("changed")));
                FAIL() << "the screen behind the message changed: see " << e2e::screenshotFile("changed");
            }
            std::this_thread::sleep_for(e2e::kPollEvery);
        }
    }

    testsupport::BellCounter m_bells{m_server.display()};
};

TEST_P(RunTimeError, MessageStaysUntilClosedThenTheRunEndsWithStatus1)
{
    const Failure &failure = GetParam();
    launch(quietEnvironment(), e2e::kFailingProgram, {failure.point});
    if (failure.atHandOver) {
        waitForSelection();
        xdotool({"key", "space"});
    }
    const ShownWindow message = waitForMessage();
    std::this_thread::sleep_for(kMessageStaysFor);
    const QImage shown = m_server.screenshot();
    shown.save(QString::fromStdString(e2e::screenshotFile("message")));
    std::cout << "message \"" << message.title << "\" " << message.geometry.width() << "x"
              << message.geometry.height() << " (saved as " << e2e::screenshotFile("message") << ")\n";
    expectMessageUnchanged(message, shown);

    // Input that must reach no handler: keys the message takes no notice of, clicks beside it,
    // and keys on each screen behind it, given the keyboard as a window manager would on a click.
    xdotool({"key", "a", "F1", "q", "mousemove", "20", "740", "click", "1", "click", "3"});
    for (const ShownWindow &window : m_server.programWindows(m_program->pid()))
        if (window.id != message.id)
            xdotool({"windowfocus", QString::number(window.id), "key", "space", "Return", "a"});
    expectMessageUnchanged(message, shown);

    const Clock::time_point closed = Clock::now();
    if (failure.closing == "click") {
        const QPoint button = message.geometry.topLeft() + lowestBlockCentre(shown.copy(message.geometry));
        xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    } else {
        xdotool({"key", failure.closing});
    }
    const std::optional<testsupport::Exit> exit = m_program->waitForExit(e2e::kEndLimit);
    ASSERT_TRUE(exit) << "still running " << e2e::kEndLimit.count() << " ms after the message was closed; "
                      << whatIsShown("still-running");
    std::cout << "ended within " << e2e::elapsedText(closed) << " of closing the message\n";
    EXPECT_FALSE(exit->crashed);
    EXPECT_EQ(exit->status, 1);
    EXPECT_EQ(m_program->standardError().toStdString(), std::string(failure.line) + "\n");

    const std::optional<int> bells = m_bells.bellsOnceProgramGone(message.id, e2e::kEndLimit);
    ASSERT_TRUE(bells) << "the program's windows were still there after it ended";
    EXPECT_EQ(*bells, 0) << "beeps: a hand-over ran";
}

INSTANTIATE_TEST_SUITE_P(Failures, RunTimeError, ::testing::ValuesIn(kFailures),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
