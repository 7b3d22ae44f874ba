// TrickOnScreen: the fixture of the end-to-end tests. One run of the real program on a
// private X server, input through xdotool, and the screens read back and checked.
#pragma once

#include "screen_reading.h"

#include "tests/support/processes.h"
#include "tests/support/x_server.h"

#include "tests/expected_screens.h"

#include "runtime/locale_time.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

inline const QString kProgram = QStringLiteral(CORVANTIS_EXECUTABLE);
inline const QString kFailingProgram = QStringLiteral(CORVANTIS_FAILING_EXECUTABLE);
inline const QString kXdotool = QStringLiteral("xdotool");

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

inline std::string elapsedText(Clock::time_point since)
{
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count()) + " ms";
}

// "e2e-<test>-<what>.png" in the working directory, one set per test so parallel runs keep theirs.
inline std::string screenshotFile(std::string_view what)
{
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    std::ranges::replace(name, '/', '-');
    return "e2e-" + name + "-" + std::string(what) + ".png";
}

// The program's time text for `time` in `locale` (the unit tests pin that text down).
inline runtime::Text timeTextIn(const QLocale &locale, const QTime &time)
{
    return runtime::formatTimeIn(locale, {time.hour(), time.minute(), time.second()});
}

// The card set indices the clock gave while the program started, as the program reads them:
// the 7th character of the time text in `locale`, a digit 0 to 9 or else 0.
inline std::set<std::size_t> clockIndices(const QLocale &locale, const QTime &from, const QTime &to)
{
    std::set<std::size_t> indices;
    const int seconds = (from.secsTo(to) + 86400) % 86400;
    for (int s = 0; s <= seconds + 1; ++s) { // secsTo drops the milliseconds: one second more
        const runtime::Text text = timeTextIn(locale, from.addSecs(s));
        const char32_t c = text.size() >= 7 ? text[6] : U' ';
        indices.insert(c >= U'0' && c <= U'9' ? static_cast<std::size_t>(c - U'0') : 0);
    }
    return indices;
}

// The card set whose selection row offers `faces`, if any.
inline std::optional<std::size_t> cardSetOffering(std::span<const trick::CardFace> faces)
{
    const auto &table = expected::kSelectionRows;
    const auto row = std::ranges::find_if(table, [&](const auto &r) { return std::ranges::equal(r, faces); });
    if (row == table.end())
        return std::nullopt;
    return static_cast<std::size_t>(row - table.begin());
}

// What was on screen once a screen was seen complete.
struct Seen
{
    QImage image;
    std::vector<trick::CardFace> faces;
    xcb_window_t window = 0;
};

// One program run on one private X server.
class TrickOnScreen : public ::testing::Test
{
protected:
    TrickOnScreen() = default;
    explicit TrickOnScreen(const testsupport::XServerOptions &serverOptions) : m_server(serverOptions) {}

    // The environment the program gets by default: the test's own, on this test's server.
    QProcessEnvironment programEnvironment() const { return testsupport::programEnvironment(m_server.display()); }

    // programEnvironment() with a private XDG_RUNTIME_DIR: Qt then has nothing to say about
    // the environment, so anything on the program's stderr is the program's doing.
    QProcessEnvironment quietEnvironment() const
    {
        QProcessEnvironment environment = programEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDirectory.path()); // mode 0700, as Qt wants
        if constexpr (kSanitized) {
            // LeakSanitizer's tracer can crash on dynamic TLS it misreads at exit (google/sanitizers
            // issue 1322): the run in the C locale met it in about half its runs. Without the
            // interception the leak check still runs, and no run crashes.
            const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               options + (options.isEmpty() ? "" : ":") + "intercept_tls_get_addr=0");
        }
        return environment;
    }

    void launch() { launch(programEnvironment()); }

    void launch(const QProcessEnvironment &environment, const QString &program = kProgram,
                const QStringList &arguments = {})
    {
        m_launchedAt = QTime::currentTime();
        m_program.emplace(program, environment, arguments);
    }

    // xdotool acts through XTEST, as a real keyboard and mouse would.
    void xdotool(const QStringList &arguments)
    {
        testsupport::runTool(kXdotool, arguments, programEnvironment());
    }

    // Waits until the program shows one window, titled "Form1", covering the screen (and not
    // `previous`), and the screen shows `shape` completely painted; saves the last screenshot as
    // e2e-<test>-<what>.png either way. Other clients' windows do not count.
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
            const std::vector<testsupport::ShownWindow> windows = m_server.programWindows(m_program->pid());
            last = m_server.screenshot();
            if (windows.size() != 1 || windows[0].title != "Form1" ||
                windows[0].geometry != QRect(QPoint(), m_server.size()) || windows[0].id == previous) {
                lastProblem = std::to_string(windows.size()) + " windows shown";
                for (const testsupport::ShownWindow &window : windows)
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
        m_selectionWindow = selection.window;
        return selection;
    }

    Seen waitForReveal(const Seen &selection) { return waitFor(e2e::kRevealShape, "reveal", selection.window); }

    // Waits until the program shows a window that is not a screen (one that does not cover the
    // whole screen): the message of a run-time error.
    testsupport::ShownWindow waitForMessage()
    {
        const auto deadline = Clock::now() + kScreenLimit;
        for (;;) {
            if (const auto exit = m_program->waitForExit(0ms))
                throw std::runtime_error("no message shown: the program ended with status " +
                                         std::to_string(exit->status) + ", stderr: " +
                                         m_program->standardError().toStdString());
            for (const testsupport::ShownWindow &window : m_server.programWindows(m_program->pid()))
                if (window.geometry != QRect(QPoint(), m_server.size()))
                    return window;
            if (Clock::now() >= deadline)
                throw std::runtime_error("no message shown within 10 s; " + whatIsShown("no-message"));
            std::this_thread::sleep_for(kPollEvery);
        }
    }

    // The trick: the five cards are a row of the selection table, the four revealed are the
    // same row of the reveal table, none of them was offered, and the row is the clock's in
    // `clockLocale`, the locale the program formats the time in.
    void expectTrick(const Seen &selection, const Seen &reveal, const QLocale &clockLocale = QLocale::system()) const
    {
        const std::optional<std::size_t> row = cardSetOffering(selection.faces);
        ASSERT_TRUE(row) << "offered " << e2e::faceNames(selection.faces) << ": no card set";
        const std::size_t index = *row;

        EXPECT_TRUE(std::ranges::equal(expected::kRevealRows[index], reveal.faces))
            << "card set " << index << " offered " << e2e::faceNames(selection.faces) << ", revealed "
            << e2e::faceNames(reveal.faces) << " instead of " << e2e::faceNames(expected::kRevealRows[index]);
        for (const trick::CardFace face : reveal.faces)
            EXPECT_EQ(std::ranges::count(selection.faces, face), 0) << e2e::faceName(face) << " offered and revealed";
        EXPECT_TRUE(clockIndices(clockLocale, m_launchedAt, m_selectionSeenAt).contains(index))
            << "card set " << index << " is not the clock's in locale " << clockLocale.name().toStdString()
            << " between " << m_launchedAt.toString().toStdString() << " and "
            << m_selectionSeenAt.toString().toStdString();
        std::cout << "card set " << index << ": offered " << e2e::faceNames(selection.faces) << ", revealed "
                  << e2e::faceNames(reveal.faces) << "\n";
    }

    // The program ends with status 0 within `limit` of `input`, the moment the input began.
    void expectEndsWithStatus0(Clock::time_point input, std::chrono::milliseconds limit = kEndLimit)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(input + limit - Clock::now());
        const std::optional<testsupport::Exit> exit = m_program->waitForExit(std::max(left, 0ms));
        ASSERT_TRUE(exit) << "still running " << limit.count() << " ms after the input that ends it, "
                          << whatIsShown("still-running");
        EXPECT_FALSE(exit->crashed);
        EXPECT_EQ(exit->status, 0) << "stderr: " << m_program->standardError().toStdString();
        std::cout << "ended within " << elapsedText(input) << " of the input\n";
    }

    // For a failure message: which screen is up now, the screenshot saved as e2e-<test>-<what>.png.
    std::string whatIsShown(std::string_view what) const
    {
        const QImage now = m_server.screenshot();
        now.save(QString::fromStdString(screenshotFile(what)));
        std::string shown = "the screen shows ";
        if (e2e::readScreen(now, e2e::kSelectionShape).clean())
            shown += "the selection screen";
        else if (e2e::readScreen(now, e2e::kRevealShape).clean())
            shown += "the reveal screen";
        else
            shown += "neither screen";
        return shown + " (saved as " + screenshotFile(what) + ")";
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

    QTemporaryDir m_runtimeDirectory;
    testsupport::XServer m_server;
    std::optional<testsupport::ProgramRun> m_program;
    QTime m_launchedAt;
    QTime m_selectionSeenAt;
    xcb_window_t m_selectionWindow = 0; // the program's first window, once seen
};

} // namespace e2e
