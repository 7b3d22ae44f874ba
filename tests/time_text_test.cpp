// The time text: the long time format of a locale without its time zone, digits 0 to 9, and
// the card set it gives. Expected texts are written out as a person reads the clock.
#include "runtime_fixture.h"

#include "trick/card_set_choice.h"

#include "runtime/locale_time.h"

#include <QLocale>
#include <QString>

#include <string>
#include <string_view>

namespace {

struct LocaleCase
{
    std::string_view locale;
    runtime::TimeOfDay time;
    std::u32string_view text;
    std::int16_t index;

    friend void PrintTo(const LocaleCase &c, std::ostream *out)
    {
        *out << c.locale << ' ' << c.time.hour << ':' << c.time.minute << ':' << c.time.second;
    }
};

class TimeTextInLocale : public RuntimeFixture, public ::testing::WithParamInterface<LocaleCase>
{
};

TEST_P(TimeTextInLocale, IsTheTimeOfDayAloneAndGivesTheCardSet)
{
    const LocaleCase &c = GetParam();
    const QLocale locale(QString::fromLatin1(c.locale.data(), static_cast<qsizetype>(c.locale.size())));
    ASSERT_TRUE(c.locale == "C" || locale.language() != QLocale::C) << "Qt does not know " << c.locale;
    runtime::Text written;
    runtime::services().clock = [&] { return c.time; };
    runtime::services().formatTime = [&](runtime::TimeOfDay time) { return written = runtime::formatTimeIn(locale, time); };

    trick::chooseCardSet();

    EXPECT_EQ(QString::fromStdU32String(written).toStdString(), QString::fromStdU32String(std::u32string(c.text)).toStdString());
    EXPECT_EQ(Module1::CardSetIndex, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, TimeTextInLocale,
    ::testing::Values(
        // zone first: "UTC 13:07:45"
        LocaleCase{"zh_CN", {13, 7, 45}, U"13:07:45", 4},
        // Arabic-Indic digits, day period after, zone last
        LocaleCase{"ar_EG", {1, 7, 45}, U"1:07:45 \u0635", 5}, LocaleCase{"ar_EG", {13, 7, 45}, U"1:07:45 \u0645", 5},
        // Persian digits, zone in parentheses
        LocaleCase{"fa_IR", {1, 7, 38}, U"1:07:38", 8},
        // Myanmar digits, zone first
        LocaleCase{"my_MM", {13, 7, 29}, U"13:07:29", 2},
        // 12-hour clock with AM/PM after; 24-hour clock with two-digit hours
        LocaleCase{"en_US", {8, 45, 37}, U"8:45:37 AM", 7}, LocaleCase{"en_US", {21, 59, 59}, U"9:59:59 PM", 9},
        LocaleCase{"de_DE", {23, 5, 19}, U"23:05:19", 1}, LocaleCase{"C", {1, 7, 45}, U"01:07:45", 4},
        // day period first, in the locale's language
        LocaleCase{"ko_KR", {13, 27, 45}, U"\uC624\uD6C4 1\uC2DC 27\uBD84 45\uCD08", 2},
        LocaleCase{"zh_HK", {1, 7, 45}, U"\u4E0A\u53481:07:45", 0}, // "[UTC]" after it
        // the comma that joins the zone goes with it; a literal word and its period stay
        LocaleCase{"sq_AL", {13, 7, 45}, U"1:07:45 E PASDITES", 5}, LocaleCase{"be_BY", {13, 7, 45}, U"13:07:45", 4},
        LocaleCase{"bg_BG", {13, 7, 45}, U"13:07:45 \u0447.", 4}, LocaleCase{"fr_CH", {13, 7, 45}, U"13.07:45 h", 4},
        LocaleCase{"ja_JP", {13, 7, 45}, U"13\u664207\u520645\u79D2", 4},
        // Adlam digits lie outside the Basic Multilingual Plane
        LocaleCase{"ff_Adlm_GM", {13, 7, 45}, U"1:07:45 \U0001E907\U0001E90E", 5},
        // Ol Chiki digits
        LocaleCase{"sat_IN", {13, 7, 46}, U"1:07:46 \u1C67\u1C64\u1C6B\u1C5F\u1C79", 6}),
    [](const auto &info) {
        const runtime::TimeOfDay t = info.param.time;
        return std::string(info.param.locale) + "_" + std::to_string(1000000 + t.hour * 10000 + t.minute * 100 + t.second).substr(1);
    });

struct FormatCase
{
    std::u16string_view format;
    std::u16string_view withoutZone;
};

class ZoneField : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(ZoneField, IsTakenOutWithWhatOnlyBelongsToIt)
{
    const QString format = QString::fromUtf16(GetParam().format.data(), GetParam().format.size());
    const QString expected = QString::fromUtf16(GetParam().withoutZone.data(), GetParam().withoutZone.size());
    EXPECT_EQ(runtime::withoutZoneField(format).toStdString(), expected.toStdString()) << format.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Formats, ZoneField,
    ::testing::Values(
        FormatCase{u"HH:mm:ss", u"HH:mm:ss"},                          // no zone
        FormatCase{u"HH:mm:ss t", u"HH:mm:ss"},                        // last
        FormatCase{u"t HH:mm:ss", u"HH:mm:ss"},                        // first
        FormatCase{u"h:mm:ss t AP", u"h:mm:ss AP"},                    // between two fields, still apart
        FormatCase{u"HH:mm:sst AP", u"HH:mm:ss AP"},                   // glued to the field before it
        FormatCase{u"H:mm:ss (t)", u"H:mm:ss"},                        // in parentheses
        FormatCase{u"APh:mm:ss [t]", u"APh:mm:ss"},                    // in brackets
        FormatCase{u"(t) HH:mm:ss", u"HH:mm:ss"},                      // first, in parentheses
        FormatCase{u"h:mm:ss AP, t", u"h:mm:ss AP"},                   // joined by a comma
        FormatCase{u"HH:mm:ss\u00A0t", u"HH:mm:ss"},                   // no-break space
        FormatCase{u"tttt HH:mm:ss", u"HH:mm:ss"},                     // a longer zone field
        FormatCase{u"t", u""},                                         // nothing else
        FormatCase{u"H:mm:ss '\u0447'. t", u"H:mm:ss '\u0447'."},      // the period after a literal stays
        FormatCase{u"'Uhrzeit' HH:mm:ss t", u"'Uhrzeit' HH:mm:ss"},    // a quoted t stays
        FormatCase{u"HH:mm 'o''clock t' t", u"HH:mm 'o''clock t'"},    // a doubled quote inside quotes
        FormatCase{u"HH:mm:ss ''t", u"HH:mm:ss ''"},                   // a doubled quote outside quotes
        FormatCase{u"(HH:mm:ss) t", u"(HH:mm:ss)"}));                  // brackets that are not the zone's

} // namespace
