// Robustness of the real program on its own X server: storms of key presses, a held key's
// fast auto-repeat, mouse clicks that must change nothing, and whole runs under locales whose
// digits or script are not Latin. Every run must end with status 0, nothing on stderr and the
// one beep of the hand-over.
#include "trick_on_screen.h"

#include "tests/support/bell_counter.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::chrono_literals;
using e2e::Clock;
using e2e::Seen;
using e2e::elapsedText;

constexpr int kStormPresses = 200;

std::chrono::milliseconds since(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

// The shared fixture; the bells rung on the server are counted from before the launch.
class Robustness : public e2e::TrickOnScreen
{
protected:
    Robustness() = default;
    explicit Robustness(const testsupport::XServerOptions &serverOptions) : TrickOnScreen(serverOptions) {}

    // kStormPresses key presses (each with its release), `keys` in turn, in one xdotool call
    // without delay. Returns how long sending them took.
    std::chrono::milliseconds keyStorm(std::span<const std::string_view> keys)
    {
        QStringList arguments = {"key", "--delay", "0"};
        for (int i = 0; i < kStormPresses; ++i) {
            const std::string_view key = keys[static_cast<std::size_t>(i) % keys.size()];
            arguments.append(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
        }
        const Clock::time_point start = Clock::now();
        xdotool(arguments);
        const std::chrono::milliseconds took = since(start);
        std::cout << kStormPresses << " key presses sent in " << took.count() << " ms\n";
        return took;
    }

    // Key storms at the selection screen until the run ends, with status 0 within kEndLimit of
    // the last storm. A storm ends the run unless every one of its keys reached the selection
    // screen before it handed over (a slow machine): the reveal screen then waits, and a second
    // storm, all of it on the reveal screen, must end the run.
    void stormUntilTheEnd(std::span<const std::string_view> keys)
    {
        constexpr int kStormsAtMost = 2;
        for (int storm = 1;; ++storm) {
            const Clock::time_point start = Clock::now();
            const std::chrono::milliseconds sending = keyStorm(keys);
            if (storm == kStormsAtMost || !waitsOnTheRevealScreen()) {
                expectEndsWithStatus0(start, sending + e2e::kEndLimit);
                return;
            }
            std::cout << "every key of storm " << storm << " reached the selection screen; the reveal screen waits\n";
        }
    }

    // After a storm: whether the program waits on the reveal screen instead of ending. False
    // also when it does neither within kScreenLimit (the wait for the end reports that).
    bool waitsOnTheRevealScreen()
    {
        const auto deadline = Clock::now() + e2e::kScreenLimit;
        while (!m_program->waitForExit(e2e::kPollEvery)) {
            if (e2e::readScreen(m_server.screenshot(), e2e::kRevealShape).clean())
                return true;
            if (Clock::now() >= deadline)
                return false;
        }
        return false;
    }

    // Once the program has ended: nothing on stderr, above all no run-time error, and the one
    // beep of the hand-over, however many keys and buttons were pressed.
    void expectSilentEnd()
    {
        if (m_program->running())
            return; // reported already: the run did not end
        const std::string text = m_program->standardError().toStdString();
        EXPECT_EQ(text.find("run-time error"), std::string::npos) << text;
        EXPECT_EQ(text, "") << "the program wrote to stderr";

        const std::optional<int> bells = m_bells.bellsOnceProgramGone(m_selectionWindow, e2e::kEndLimit);
        ASSERT_TRUE(bells) << "the program's windows were still there " << e2e::kEndLimit.count()
                           << " ms after it ended";
        EXPECT_EQ(*bells, 1) << "beeps in the run";
    }

    testsupport::BellCounter m_bells{m_server.display()};
};

// ---------------------------------------------------------------------------------------------
// Key storms at the selection screen: the first press hands over, a later one ends the run; the
// rest arrive at windows that are closing or gone and must do no harm.

struct Storm
{
    std::string_view name;
    std::span<const std::string_view> keys; // pressed in turn

    friend void PrintTo(const Storm &storm, std::ostream *out) { *out << storm.name; }
};

constexpr auto kSpaceOnly = std::to_array<std::string_view>({"space"});
constexpr auto kMixedKeys = std::to_array<std::string_view>(
    {"space", "q", "Return", "Escape", "F1", "Tab", "BackSpace", "Left", "KP_5", "Shift_L", "Menu", "7"});
// Chords that mean something to other programs: close, quit, switch focus.
constexpr auto kChords = std::to_array<std::string_view>(
    {"alt+F4", "ctrl+q", "ctrl+w", "shift+Tab", "ctrl+c", "alt+Tab", "ctrl+alt+Delete", "super+d"});

const std::array kStorms = {
    Storm{"OneKey", kSpaceOnly},
    Storm{"MixedKeys", kMixedKeys},
    Storm{"Chords", kChords},
};

class KeyStorm : public Robustness, public ::testing::WithParamInterface<Storm>
{
};

TEST_P(KeyStorm, AtTheSelectionScreenEndsTheRunWithStatus0)
{
    launch(quietEnvironment());
    waitForSelection();
    stormUntilTheEnd(GetParam().keys);
    expectSilentEnd();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStorm, ::testing::ValuesIn(kStorms),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A key held down with the server's auto-repeat turned fast: repeats arrive while the selection
// screen hands over, before the reveal screen is up, and on it.

struct Repeat
{
    std::string_view name;
    int delay;    // ms from the press to the first repeat
    int interval; // ms between repeats

    friend void PrintTo(const Repeat &repeat, std::ostream *out) { *out << repeat.name; }
};

const std::array kRepeats = {
    Repeat{"DuringTheHandOver", 20, 5}, // starts while the reveal screen is being built
    Repeat{"Flood", 1, 1},              // a repeat every millisecond from the start
};

class HeldKeyStorm : public Robustness, public ::testing::WithParamInterface<Repeat>
{
protected:
    HeldKeyStorm() : Robustness(serverOptions(GetParam())) {} // GetParam is static: usable here

    static testsupport::XServerOptions serverOptions(const Repeat &repeat)
    {
        return {.arguments = {"-ardelay", std::to_string(repeat.delay), "-arinterval", std::to_string(repeat.interval)}};
    }
};

TEST_P(HeldKeyStorm, EndsTheRunWithStatus0)
{
    // A loaded machine may take seconds to work off the repeats queued for the selection screen.
    constexpr std::chrono::milliseconds kHoldAtMost = e2e::kScreenLimit;
    launch(quietEnvironment());
    waitForSelection();
    const Clock::time_point pressed = Clock::now();
    xdotool({"keydown", "space"});
    // Held until the run ends (the first repeat the reveal screen takes ends it), then released.
    const bool endedWhileHeld = m_program->waitForExit(kHoldAtMost).has_value();
    const std::chrono::milliseconds held = since(pressed);
    xdotool({"keyup", "space"});
    std::cout << "key held " << held.count() << " ms, about " << (held.count() - GetParam().delay) / GetParam().interval
              << " repeats; " << (endedWhileHeld ? "the run ended while it was held" : "still running when released")
              << "\n";
    EXPECT_TRUE(endedWhileHeld) << "the repeats of a held key did not end the run within " << kHoldAtMost.count()
                                << " ms";
    expectEndsWithStatus0(pressed, kHoldAtMost + e2e::kEndLimit);
    expectSilentEnd();
}

INSTANTIATE_TEST_SUITE_P(AutoRepeat, HeldKeyStorm, ::testing::ValuesIn(kRepeats),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Mouse input on the selection screen changes nothing, leaves the keyboard with the program, and
// a key storm afterwards ends the run as before.

// Where the clicks land: every card, every label, and the black background.
std::vector<QPoint> clickPlaces()
{
    std::vector<QPoint> places;
    for (const expected::TwipPlace &slot : e2e::kSelectionShape.cardSlots)
        places.push_back(expected::pixelPlace(slot) + QPoint(40, 60)); // inside the card
    for (const expected::Label &label : e2e::kSelectionShape.labels)
        places.push_back(expected::pixelBox(label.box).center());
    for (const QPoint black : {QPoint(3, 3), QPoint(1020, 764), QPoint(100, 400), QPoint(512, 720)})
        places.push_back(black);
    return places;
}

struct Pointing
{
    std::string_view name;
    std::span<const int> buttons; // used in turn
    int clicksAtOnePlace;         // 2: double clicks
    int heldThroughTheKeys;       // a button held down during the key storm, or 0

    friend void PrintTo(const Pointing &pointing, std::ostream *out) { *out << pointing.name; }
};

constexpr auto kEveryButton = std::to_array({1, 2, 3, 4, 5, 6, 7, 8, 9}); // 4 to 7: wheels; 8, 9: back, forward
constexpr auto kMainButtons = std::to_array({1, 3, 2});

const std::array kPointings = {
    Pointing{"SingleClicks", kEveryButton, 1, 0},
    Pointing{"DoubleClicks", kMainButtons, 2, 0},
    Pointing{"ButtonHeldThroughTheKeys", kMainButtons, 1, 1},
};

class MouseThenKeys : public Robustness, public ::testing::WithParamInterface<Pointing>
{
};

TEST_P(MouseThenKeys, ClicksChangeNothingAndKeysStillEndTheRun)
{
    constexpr int kClicks = 50;
    const Pointing &pointing = GetParam();
    const std::vector<QPoint> places = clickPlaces();
    // Double clicks need their two clicks close together; single clicks go as fast as they can.
    const QString delay = pointing.clicksAtOnePlace > 1 ? QStringLiteral("5") : QStringLiteral("0");
    QStringList arguments;
    for (int i = 0; i < kClicks; ++i) {
        const QPoint at = places[static_cast<std::size_t>(i) % places.size()];
        const int button = pointing.buttons[static_cast<std::size_t>(i) % pointing.buttons.size()];
        arguments << "mousemove" << QString::number(at.x()) << QString::number(at.y()) << "click" << "--repeat"
                  << QString::number(pointing.clicksAtOnePlace) << "--delay" << delay << QString::number(button);
    }

    launch(quietEnvironment());
    const Seen selection = waitForSelection();
    const Clock::time_point clicked = Clock::now();
    xdotool(arguments);
    std::cout << kClicks * pointing.clicksAtOnePlace << " clicks sent in " << elapsedText(clicked) << "\n";
    expectUnchanged(selection.image);
    if (pointing.heldThroughTheKeys != 0) {
        xdotool({"mousemove", "530", "290", "mousedown", QString::number(pointing.heldThroughTheKeys)});
        expectUnchanged(selection.image);
    }

    stormUntilTheEnd(kMixedKeys);
    if (pointing.heldThroughTheKeys != 0)
        xdotool({"mouseup", QString::number(pointing.heldThroughTheKeys)});
    expectSilentEnd();
}

INSTANTIATE_TEST_SUITE_P(Mouse, MouseThenKeys, ::testing::ValuesIn(kPointings),
                         [](const auto &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Whole runs under locales with other digits, scripts and directions, and with the zone name
// first or in parentheses in the locale's long time format. The time text is the time of day
// alone with the digits 0 to 9, so each run shows the clock's card set. The screens keep their
// left-to-right layout.

struct LocaleRun
{
    std::string_view name;
    std::string_view setting; // LC_ALL and LANG

    friend void PrintTo(const LocaleRun &run, std::ostream *out) { *out << run.name; }
};

const std::array kLocaleRuns = {
    LocaleRun{"Persian", "fa_IR.UTF-8"},         // Persian digits, "(zone)" last
    LocaleRun{"EgyptianArabic", "ar_EG.UTF-8"},  // Arabic-Indic digits, day period and zone after
    LocaleRun{"Chinese", "zh_CN.UTF-8"},         // the zone first
    LocaleRun{"Japanese", "ja_JP.UTF-8"},
    LocaleRun{"Bulgarian", "bg_BG.UTF-8"},
    LocaleRun{"AmericanEnglish", "en_US.UTF-8"},
    LocaleRun{"C", "C"},
};

class WholeRunInLocale : public Robustness, public ::testing::WithParamInterface<LocaleRun>
{
protected:
    // The test's environment with every locale variable replaced by the one setting.
    QProcessEnvironment localeEnvironment() const
    {
        QProcessEnvironment environment = quietEnvironment();
        for (const QString &name : environment.keys())
            if (name.startsWith(QLatin1String("LC_")) || name == QLatin1String("LANGUAGE"))
                environment.remove(name);
        const QString setting = QString::fromUtf8(GetParam().setting.data(), static_cast<qsizetype>(GetParam().setting.size()));
        environment.insert(QStringLiteral("LC_ALL"), setting);
        environment.insert(QStringLiteral("LANG"), setting);
        return environment;
    }

    // The locale as Qt names it: "fa_IR.UTF-8" is "fa_IR".
    QLocale locale() const
    {
        const std::string_view setting = GetParam().setting;
        const std::string_view name = setting.substr(0, setting.find('.'));
        return QLocale(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
};

TEST_P(WholeRunInLocale, ShowsTheClocksCardSetAndEndsWithStatus0)
{
    launch(localeEnvironment());
    const Seen selection = waitForSelection();
    std::cout << "time text at launch: " << QString::fromStdU32String(e2e::timeTextIn(locale(), m_launchedAt)).toStdString()
              << "\n";
    xdotool({"key", "space"});
    const Seen reveal = waitForReveal(selection);
    expectTrick(selection, reveal, locale());

    endWith({"key", "space"});
    expectSilentEnd();
}

INSTANTIATE_TEST_SUITE_P(Locales, WholeRunInLocale, ::testing::ValuesIn(kLocaleRuns),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
