// The card set choice from the clock: the time text's 7th character picks the set.
#include "runtime_fixture.h"

#include "trick/card_set_choice.h"

#include "runtime/locale_time.h"

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Sets the process's time zone while it lives, then puts the previous setting back.
class TimeZoneSetting
{
public:
    explicit TimeZoneSetting(const char *zone) : m_previous(qgetenv("TZ")), m_wasSet(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneSetting()
    {
        if (m_wasSet)
            qputenv("TZ", m_previous);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneSetting(const TimeZoneSetting &) = delete;
    TimeZoneSetting &operator=(const TimeZoneSetting &) = delete;

private:
    QByteArray m_previous;
    bool m_wasSet;
};

// A zone whose name no locale writes: QZX, 3 h 17 min west of UTC.
constexpr char kMadeUpZone[] = "QZX+3:17";
constexpr std::u32string_view kMadeUpZoneName = U"QZX";

bool isDigit0To9(char32_t c) { return c >= U'0' && c <= U'9'; }

// Every locale on the machine, at times across the day, through the real long-format path.
// The text is the time of day alone: the same in the machine's zone and in a made-up one, and
// with neither zone's name in it; its digits are 0 to 9. The index is always 0 to 9, and a
// locale whose text has a digit at position 7 shows more than one card set over the day.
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

    const runtime::Text systemZoneName = QDateTime::currentDateTime().timeZoneAbbreviation().toStdU32String();
    runtime::TimeOfDay now;
    QLocale locale;
    runtime::Text written;
    runtime::services().clock = [&] { return now; };
    runtime::services().formatTime = [&](runtime::TimeOfDay time) { return written = runtime::formatTimeIn(locale, time); };
    // The texts of a day in `locale`, each with the card set it gave.
    const auto day = [&] {
        std::vector<std::pair<runtime::Text, std::int16_t>> texts;
        for (int hour = 0; hour < 24; ++hour) {
            for (const int second : {0, 7, 19, 33, 48, 59}) {
                now = {hour, (hour * 7 + second) % 60, second};
                EXPECT_NO_THROW(trick::chooseCardSet()) << locale.name().toStdString();
                texts.emplace_back(written, Module1::CardSetIndex);
            }
        }
        return texts;
    };

    std::set<int> seen;
    for (const QString &name : names) {
        locale = QLocale(name);
        const auto inSystemZone = day();
        const auto inMadeUpZone = [&] {
            const TimeZoneSetting zone(kMadeUpZone);
            return day();
        }();
        ASSERT_EQ(inSystemZone.size(), inMadeUpZone.size());

        std::set<int> sets;
        bool digitAt7 = false;
        for (std::size_t i = 0; i < inSystemZone.size(); ++i) {
            const auto &[text, index] = inSystemZone[i];
            const std::string shown = name.toStdString() + ": " + QString::fromStdU32String(text).toStdString();
            ASSERT_EQ(QString::fromStdU32String(inMadeUpZone[i].first).toStdString(),
                      QString::fromStdU32String(text).toStdString())
                << name.toStdString() << ": the text depends on the time zone";
            ASSERT_EQ(text.find(kMadeUpZoneName), runtime::Text::npos) << shown;
            ASSERT_TRUE(systemZoneName.empty() || text.find(systemZoneName) == runtime::Text::npos) << shown;
            ASSERT_TRUE(std::ranges::all_of(text, [](char32_t c) { return !QChar::isDigit(c) || isDigit0To9(c); })) << shown;
            ASSERT_GE(index, 0) << shown;
            ASSERT_LE(index, 9) << shown;
            digitAt7 = digitAt7 || (text.size() >= 7 && isDigit0To9(text[6]));
            sets.insert(index);
            seen.insert(index);
        }
        EXPECT_TRUE(!digitAt7 || sets.size() > 1) << name.toStdString() << " shows only card set " << *sets.begin();
    }
    EXPECT_EQ(seen.size(), 10u) << "some locale writes a one-digit hour first, so every index occurs";
}

} // namespace
