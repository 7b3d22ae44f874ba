// The X server goes away under the program: on either screen, and with a run-time error's
// message up, the program ends with status 1 and one line on stderr that says so, without
// crashing and without hanging. Qt alone would say it in one to three lines, depending on what
// the program was doing at that moment.
#include "trick_on_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using namespace std::chrono_literals;
using e2e::Clock;
using e2e::Seen;

constexpr auto kGoneLimit = e2e::kSanitized ? 10s : 3s; // for the program to end once the server is gone

enum class Up { SelectionScreen, RevealScreen, ErrorMessage };

struct Moment
{
    std::string_view name;
    Up up;
    std::string_view earlierLine; // what the run printed before the server went, if anything

    friend void PrintTo(const Moment &moment, std::ostream *out) { *out << moment.name; }
};

const std::array kMoments = {
    Moment{"SelectionScreen", Up::SelectionScreen, ""},
    Moment{"RevealScreen", Up::RevealScreen, ""},
    Moment{"ErrorMessage", Up::ErrorMessage, "corvantis: run-time error: Form1.Image1: set Visible failed"},
};

class ServerGoesAway : public e2e::TrickOnScreen, public ::testing::WithParamInterface<Moment>
{
protected:
    // Runs the program until GetParam().up is on screen.
    void bringUp()
    {
        switch (GetParam().up) {
        case Up::SelectionScreen:
            launch(quietEnvironment());
            waitForSelection();
            break;
        case Up::RevealScreen: {
            launch(quietEnvironment());
            const Seen selection = waitForSelection();
            xdotool({"key", "space"});
            waitForReveal(selection);
            break;
        }
        case Up::ErrorMessage:
            launch(quietEnvironment(), e2e::kFailingProgram, {"start-up"});
            waitForMessage();
            break;
        }
    }
};

TEST_P(ServerGoesAway, ProgramEndsWithStatus1AndOneLine)
{
    bringUp();
    const Clock::time_point gone = Clock::now();
    m_server.kill();
    const std::optional<testsupport::Exit> exit = m_program->waitForExit(kGoneLimit);
    ASSERT_TRUE(exit) << "still running " << kGoneLimit.count() << " s after the X server went away";
    std::cout << "ended within " << e2e::elapsedText(gone) << " of the X server going away\n";
    EXPECT_FALSE(exit->crashed) << "killed by a signal";
    EXPECT_EQ(exit->status, 1);

    std::string expected(GetParam().earlierLine);
    if (!expected.empty())
        expected += "\n";
    expected += "corvantis: lost the connection to the display \"" + m_server.display() + "\"\n";
    EXPECT_EQ(m_program->standardError().toStdString(), expected);
}

INSTANTIATE_TEST_SUITE_P(While, ServerGoesAway, ::testing::ValuesIn(kMoments),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
