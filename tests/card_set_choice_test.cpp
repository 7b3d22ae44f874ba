// The card set choice from the clock: the time text's 7th character picks the set.
#include "runtime_fixture.h"

#include "trick/card_set_choice.h"

#include "runtime/locale_time.h"

#include <QLocale>
#include <QString>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

struct TimeCase
{
    runtime::Text timeText;
    runtime::Text digitText;
    std::int16_t index;
};

class CardSetChoice : public RuntimeFixture, public ::testing::WithParamInterface<TimeCase>
{
};

TEST_P(CardSetChoice, StoresTheSeventhCharacterAndItsNumber)
{
    timeText = GetParam().timeText;
    Module1::CardSetIndex = -1; // shows that the choice writes it

    trick::chooseCardSet();

    EXPECT_EQ(Module1::TimeDigitText, GetParam().digitText);
    EXPECT_EQ(Module1::CardSetIndex, GetParam().index);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    TimeTexts, CardSetChoice,
    ::testing::Values(
        // the examples of the time formats
        TimeCase{U"8:45:37 AM", U"7", 7}, TimeCase{U"9:59:59 PM", U"9", 9}, TimeCase{U"8:45:37", U"7", 7},
        TimeCase{U"10:45:37 AM", U"3", 3}, TimeCase{U"08:45:37", U"3", 3}, TimeCase{U"23:05:19", U"1", 1},
        TimeCase{U"AM 8:45:37", U"5", 5}, TimeCase{U"8:45 AM", U"M", 0}, TimeCase{U"10:45 AM", U"A", 0},
        TimeCase{U"8:45", U"", 0},
        // only position 7 counts
        TimeCase{U"8:59:07 PM", U"7", 7},
        // a blank, a letter, a colon, non-Latin digits: kept as they are, index 0
        TimeCase{U"12:34: 5", U" ", 0}, TimeCase{U"12:34:x5", U"x", 0}, TimeCase{U"12:34::5", U":", 0},
        TimeCase{U"\u06F1\u06F2:\u06F3\u06F4:\u06F5\u06F6", U"\u06F5", 0},
        // every digit
        TimeCase{U"1:00:00", U"0", 0}, TimeCase{U"1:00:01", U"1", 1}, TimeCase{U"1:00:02", U"2", 2},
        TimeCase{U"1:00:03", U"3", 3}, TimeCase{U"1:00:04", U"4", 4}, TimeCase{U"1:00:05", U"5", 5},
        TimeCase{U"1:00:06", U"6", 6}, TimeCase{U"1:00:07", U"7", 7}, TimeCase{U"1:00:08", U"8", 8},
        TimeCase{U"1:00:09", U"9", 9},
        // empty, short, exactly seven characters
        TimeCase{U"", U"", 0}, TimeCase{U"1:00:0", U"", 0}, TimeCase{U"1:00:04", U"4", 4}));

// Every locale on the machine, at times across the day: the real long-format path always
// yields an index from 0 to 9 and never raises.
TEST_F(RuntimeFixture, EveryInstalledLocaleYieldsAnIndexFrom0To9)
{
    std::set<QString> names = {QStringLiteral("C")};
    const std::unique_ptr<FILE, decltype(&pclose)> list(popen("locale -a 2>/dev/null", "r"), &pclose);
    ASSERT_TRUE(list);
    char line[256];
    while (std::fgets(line, sizeof line, list.get())) {
        // "fa_IR.utf8" and "sr_RS@latin" name the locale before the dot or at-sign
        QString name = QString::fromLocal8Bit(line).trimmed();
        name = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        if (!name.isEmpty())
            names.insert(name);
    }
    std::printf("sweeping %zu locales\n", names.size());

    runtime::TimeOfDay now;
    QLocale locale;
    runtime::services().clock = [&] { return now; };
    runtime::services().formatTime = [&](runtime::TimeOfDay time) { return runtime::formatTimeIn(locale, time); };
    std::set<int> seen;
    for (const QString &name : names) {
        locale = QLocale(name);
        for (int hour = 0; hour < 24; ++hour) {
            for (const int second : {0, 7, 19, 33, 48, 59}) {
                now = {hour, (hour * 7 + second) % 60, second};
                ASSERT_NO_THROW(trick::chooseCardSet()) << name.toStdString();
                ASSERT_GE(Module1::CardSetIndex, 0) << name.toStdString();
                ASSERT_LE(Module1::CardSetIndex, 9) << name.toStdString();
                seen.insert(Module1::CardSetIndex);
            }
        }
    }
    EXPECT_EQ(seen.size(), 10u) << "some locale writes a one-digit hour first, so every index occurs";
}

} // namespace
