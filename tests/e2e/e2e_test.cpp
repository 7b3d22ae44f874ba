// The trick from end to end: the real program on a private X server, real key presses and
// mouse clicks through XTEST, and the cards read back from the screen.
#include "processes.h"
#include "screen_reading.h"
#include "x_server.h"

#include "trick/card_sets.h"

#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using e2e::ScreenShape;
using trick::CardFace;

const QString kProgram = QStringLiteral(CORVANTIS_EXECUTABLE);
const QString kXdotool = QStringLiteral("xdotool");
const QRect kWholeScreen(0, 0, 1024, 768);

// Under AddressSanitizer the program's exit runs the leak check, which takes a while.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr auto kPollEvery = 25ms;
constexpr auto kScreenLimit = 10s;                        // for a screen to appear, painted
constexpr auto kEndLimit = kSanitized ? 5000ms : 1000ms;  // for the program to end after the input that ends it
constexpr auto kObserveFor = 300ms; // for input that must change nothing

std::string elapsedText(Clock::time_point since)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count()) + " ms";
}

// "e2e-<test>-<what>.png" in the working directory, one set per test so parallel runs keep theirs.
std::string screenshotFile(std::string_view what)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::ranges::replace(name, '/', '-');
    return "e2e-" + name + "-" + std::string(what) + ".png";
}

// The card set indices the clock gave while the program started, as the program reads them:
// the 7th character of the long time text, a digit or else 0.
std::set<std::size_t> clockIndices(const QTime &from, const QTime &to)
{
    std::set<std::size_t> indices;
    const int seconds = (from.secsTo(to) + 86400) % 86400;
    for (int s = 0; s <= seconds + 1; ++s) { // secsTo drops the milliseconds: one second more
        const std::u32string text = QLocale::system().toString(from.addSecs(s), QLocale::LongFormat).toStdU32String();
        const char32_t c = text.size() >= 7 ? text[6] : U' ';
        indices.insert(c >= U'0' && c <= U'9' ? static_cast<std::size_t>(c - U'0') : 0);
    }
    return indices;
}

// What was on screen once a screen was seen complete.
struct Seen
{
    QImage image;
    std::vector<CardFace> faces;
    xcb_window_t window = 0;
};

// One program run on one private X server.
class TrickOnScreen : public ::testing::Test
{
protected:
    TrickOnScreen() = default;
    explicit TrickOnScreen(const std::vector<std::string> &serverOptions) : m_server(serverOptions) {}

    void launch()
    {
        m_launchedAt = QTime::currentTime();
        m_program.emplace(kProgram, e2e::programEnvironment(m_server.display()));
    }

    // xdotool acts through XTEST, as a real keyboard and mouse would.
    void xdotool(const QStringList &arguments)
    {
        e2e::runTool(kXdotool, arguments, e2e::programEnvironment(m_server.display()));
    }

    // Waits until one full-screen window titled "Form1" (not `previous`) shows `shape`
    // completely painted; saves the last screenshot as e2e-<test>-<what>.png either way.
    Seen waitFor(const ScreenShape &shape, std::string_view what, xcb_window_t previous = 0)
    {
        const auto deadline = Clock::now() + kScreenLimit;
        std::string lastProblem = "nothing seen yet";
        QImage last;
        const auto fail = [&](const std::string &why) {
            last.save(QString::fromStdString(screenshotFile(what)));
            throw std::runtime_error(std::string(shape.name) + " not shown: " + why + "; last look: " + lastProblem +
                                     " (screen saved as " + screenshotFile(what) + ")");
        };
        for (;;) {
            if (const auto exit = m_program->waitForExit(0ms))
                fail("the program ended with status " + std::to_string(exit->status) + ", stderr: " +
                     m_program->standardError().toStdString());
            const std::vector<e2e::ShownWindow> windows = m_server.shownWindows();
            last = m_server.screenshot();
            if (windows.size() != 1 || windows[0].title != "Form1" || windows[0].geometry != kWholeScreen ||
                windows[0].id == previous) {
                lastProblem = std::to_string(windows.size()) + " windows shown";
                for (const e2e::ShownWindow &window : windows)
                    lastProblem += ", \"" + window.title + "\" " + std::to_string(window.geometry.width()) + "x" +
                                   std::to_string(window.geometry.height()) +
                                   (window.id == previous ? " (the previous screen's)" : "");
            } else if (const e2e::Reading reading = e2e::readScreen(last, shape); !reading.clean()) {
                lastProblem = reading.problem;
            } else {
                last.save(QString::fromStdString(screenshotFile(what)));
                return {last, reading.faces, windows[0].id};
            }
            if (Clock::now() >= deadline)
                fail("not within 10 s");
            std::this_thread::sleep_for(kPollEvery);
        }
    }

    Seen waitForSelection()
    {
        Seen selection = waitFor(e2e::kSelectionShape, "selection");
        m_selectionSeenAt = QTime::currentTime();
        return selection;
    }

    Seen waitForReveal(const Seen &selection) { return waitFor(e2e::kRevealShape, "reveal", selection.window); }

    // The trick: the five cards are a row of the selection table, the four revealed are the
    // same row of the reveal table, none of them was offered, and the row is the clock's.
    void expectTrick(const Seen &selection, const Seen &reveal) const
    {
        const auto &table = trick::kSelectionTable;
        const auto row = std::ranges::find_if(table, [&](const auto &r) { return std::ranges::equal(r, selection.faces); });
        ASSERT_NE(row, table.end()) << "offered " << e2e::faceNames(selection.faces) << ": no card set";
        const auto index = static_cast<std::size_t>(row - table.begin());

        EXPECT_TRUE(std::ranges::equal(trick::kRevealTable[index], reveal.faces))
            << "card set " << index << " offered " << e2e::faceNames(selection.faces) << ", revealed "
            << e2e::faceNames(reveal.faces) << " instead of " << e2e::faceNames(trick::kRevealTable[index]);
        for (const CardFace face : reveal.faces)
            EXPECT_EQ(std::ranges::count(selection.faces, face), 0) << e2e::faceName(face) << " offered and revealed";
        EXPECT_TRUE(clockIndices(m_launchedAt, m_selectionSeenAt).contains(index))
            << "card set " << index << " is not the clock's between " << m_launchedAt.toString().toStdString()
            << " and " << m_selectionSeenAt.toString().toStdString();
        std::cout << "card set " << index << ": offered " << e2e::faceNames(selection.faces) << ", revealed "
                  << e2e::faceNames(reveal.faces) << "\n";
    }

    // The program ends with status 0 within `limit` of `input`, the moment the input began.
    void expectEndsWithStatus0(Clock::time_point input, std::chrono::milliseconds limit = kEndLimit)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(input + limit - Clock::now());
        const std::optional<e2e::Exit> exit = m_program->waitForExit(std::max(left, 0ms));
        ASSERT_TRUE(exit) << "still running " << limit.count() << " ms after the input that ends it";
        EXPECT_FALSE(exit->crashed);
        EXPECT_EQ(exit->status, 0) << "stderr: " << m_program->standardError().toStdString();
        std::cout << "ended within " << elapsedText(input) << " of the input\n";
    }

    // Gives the input that ends the run and expects the end.
    void endWith(const QStringList &input)
    {
        const Clock::time_point start = Clock::now();
        xdotool(input);
        expectEndsWithStatus0(start);
    }

    // The program keeps running and the screen keeps `shown`, for kObserveFor.
    void expectUnchanged(const QImage &shown)
    {
        const auto until = Clock::now() + kObserveFor;
        while (Clock::now() < until) {
            ASSERT_TRUE(m_program->running()) << "ended with status " << m_program->waitForExit(0ms)->status;
            if (const QImage now = m_server.screenshot(); now != shown) {
                now.save(QString::fromStdString(screenshotFile("changed")));
                FAIL() << "the screen changed: see " << screenshotFile("changed");
            }
            std::this_thread::sleep_for(kPollEvery);
        }
    }

    e2e::XServer m_server;
    std::optional<e2e::ProgramRun> m_program;
    QTime m_launchedAt;
    QTime m_selectionSeenAt;
};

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
    KeyHeldBriefly() : TrickOnScreen({"-ardelay", "5000"}) {}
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
    KeyHeldDown() : TrickOnScreen({"-ardelay", std::to_string(kRepeatDelay.count()), "-arinterval", "50"}) {}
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
    e2e::ProgramRun program(kProgram, e2e::programEnvironment(display));
    const std::optional<e2e::Exit> exit = program.waitForExit(10s);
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
