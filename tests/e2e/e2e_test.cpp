// The trick from end to end: the real program on a private X server, real key presses and
// mouse clicks through XTEST, and the cards read back from the screen.
#include "trick_on_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>
#include <optional>

namespace {

using namespace std::chrono_literals;
using e2e::Clock;
using e2e::Seen;
using e2e::TrickOnScreen;
using e2e::elapsedText;
using e2e::kEndLimit;
using e2e::kProgram;

// Any key hands over to the reveal screen; any key or mouse button there ends the run.
struct Ending
{
    std::string_view name;
    QString handOverKey;
    QStringList end; // xdotool command on the reveal screen

    friend void PrintTo(const Ending &ending, std::ostream *out) { *out << ending.name; }
};

const std::array kEndings = {
    Ending{"Space", "space", {"key", "space"}},
    Ending{"Escape", "Escape", {"key", "Escape"}},
    Ending{"Letter", "q", {"key", "q"}},
    Ending{"F1", "F1", {"key", "F1"}},
    Ending{"ShiftAlone", "Shift_L", {"key", "Shift_L"}},
    Ending{"Return", "Return", {"key", "Return"}},
    Ending{"LeftButton", "space", {"click", "1"}},
    Ending{"MiddleButton", "space", {"click", "2"}},
    Ending{"RightButton", "space", {"click", "3"}},
};

class TrickEnding : public TrickOnScreen, public ::testing::WithParamInterface<Ending>
{
};

TEST_P(TrickEnding, HandsOverAndEndsWithStatus0)
{
    launch();
    const Seen selection = waitForSelection();
    xdotool({"key", GetParam().handOverKey});
    const Seen reveal = waitForReveal(selection);
    expectTrick(selection, reveal);

    endWith(GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Input, TrickEnding, ::testing::ValuesIn(kEndings),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrickOnScreen, MouseOnTheSelectionScreenChangesNothing)
{
    launch();
    const Seen selection = waitForSelection();
    xdotool({"mousemove", "530", "290", "click", "1", "click", "2", "click", "3"}); // over the middle card
    expectUnchanged(selection.image);

    xdotool({"key", "space"});
    const Seen reveal = waitForReveal(selection);
    expectTrick(selection, reveal);
    endWith({"key", "space"});
}

// Key presses are what count, not releases. The release of the key that handed over reaches
// the reveal screen. Auto-repeat is held off here (the next fixture has it).
class KeyHeldBriefly : public TrickOnScreen
{
protected:
    KeyHeldBriefly() : TrickOnScreen({.arguments = {"-ardelay", "5000"}}) {}
};

TEST_F(KeyHeldBriefly, ReleaseOnTheRevealScreenChangesNothing)
{
    launch();
    const Seen selection = waitForSelection();
    xdotool({"keydown", "space"});
    const Seen reveal = waitForReveal(selection);
    xdotool({"keyup", "space"});
    expectUnchanged(reveal.image);
    expectTrick(selection, reveal);

    endWith({"key", "Return"});
}

// A key held down across the hand-over repeats, and a repeat is a key press on the reveal screen.
class KeyHeldDown : public TrickOnScreen
{
protected:
    static constexpr auto kRepeatDelay = 1000ms;
    KeyHeldDown()
        : TrickOnScreen({.arguments = {"-ardelay", std::to_string(kRepeatDelay.count()), "-arinterval", "50"}})
    {
    }
};

TEST_F(KeyHeldDown, AutoRepeatEndsTheRunOnTheRevealScreen)
{
    launch();
    const Seen selection = waitForSelection();
    const Clock::time_point pressed = Clock::now();
    xdotool({"keydown", "space"});
    const Seen reveal = waitForReveal(selection);
    std::cout << "reveal screen seen " << elapsedText(pressed) << " after the key went down\n";
    expectTrick(selection, reveal);

    expectEndsWithStatus0(pressed, kRepeatDelay + kEndLimit);
}

// Without a display the program says so on one line and ends with status 1, without crashing.
struct NoDisplay
{
    std::string_view name;
    bool displaySet; // to a display where no server runs

    friend void PrintTo(const NoDisplay &run, std::ostream *out) { *out << run.name; }
};

// A display number with neither socket nor lock file: no server runs there.
std::string unusedDisplay()
{
    for (int number = 917;; ++number) {
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            return ":" + std::to_string(number);
    }
}

class WithoutDisplay : public ::testing::TestWithParam<NoDisplay>
{
};

TEST_P(WithoutDisplay, SaysSoOnOneLineAndEndsWithStatus1)
{
    const std::optional<std::string> display =
        GetParam().displaySet ? std::optional(unusedDisplay()) : std::nullopt;
    testsupport::ProgramRun program(kProgram, testsupport::programEnvironment(display));
    const std::optional<testsupport::Exit> exit = program.waitForExit(10s);
    ASSERT_TRUE(exit) << "still running after 10 s";
    EXPECT_FALSE(exit->crashed);
    EXPECT_EQ(exit->status, 1);

    const QString message = QString::fromLocal8Bit(program.standardError());
    EXPECT_EQ(message.count('\n'), 1) << message.toStdString();
    EXPECT_TRUE(message.endsWith('\n')) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("display"), Qt::CaseInsensitive)) << message.toStdString();
    if (display) {
        EXPECT_TRUE(message.contains(QString::fromStdString(*display))) << message.toStdString();
    }
    std::cout << "stderr: " << message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Environment, WithoutDisplay,
                         ::testing::Values(NoDisplay{"DisplayUnset", false}, NoDisplay{"NoServerAtDisplay", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
