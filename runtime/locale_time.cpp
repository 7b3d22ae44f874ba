// The time text: a time of day in a locale's long time format, without the time zone.
//
// A time of day has no zone, and the card set is read from position 7 of the text, which
// counts on the digits 0 to 9. Qt's long time formats add a zone name (first in some locales,
// in brackets in others) and write the locale's own digits; both are taken out here.
#include "runtime/locale_time.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <array>
#include <utility>

namespace runtime {

namespace {

constexpr QChar kQuote = u'\'';
constexpr QChar kZone = u't';
constexpr std::array kBrackets = {std::pair{u'(', u')'}, std::pair{u'[', u']'}};

// Where the first zone field of `format` starts, or -1. Text in quotes is literal; a doubled
// quote toggles twice and so changes nothing.
qsizetype zoneFieldIn(const QString &format)
{
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == kQuote)
            quoted = !quoted;
        else if (!quoted && format[i] == kZone)
            return i;
    }
    return -1;
}

bool bracketPair(QChar open, QChar close)
{
    return std::ranges::any_of(kBrackets, [&](const auto &pair) { return open == pair.first && close == pair.second; });
}

// Blanks and commas only separate the zone from the fields next to it.
bool joinsZone(QChar c) { return c.isSpace() || c == u','; }

Text withDigits0To9(const QString &text)
{
    Text result = text.toStdU32String();
    for (char32_t &c : result)
        if (QChar::isDigit(c))
            c = U'0' + static_cast<char32_t>(QChar::digitValue(c));
    return result;
}

} // namespace

QString withoutZoneField(QString format)
{
    for (qsizetype start = zoneFieldIn(format); start >= 0; start = zoneFieldIn(format)) {
        qsizetype end = start;
        while (end < format.size() && format[end] == kZone)
            ++end;
        if (start > 0 && end < format.size() && bracketPair(format[start - 1], format[end])) {
            --start;
            ++end;
        }
        qsizetype before = start;
        while (before > 0 && joinsZone(format[before - 1]))
            --before;
        qsizetype after = end;
        while (after < format.size() && joinsZone(format[after]))
            ++after;
        // A zone first goes with the blanks after it; otherwise with those before it, so
        // that a zone between two fields leaves the blanks after it to keep them apart.
        if (before == 0)
            format.remove(0, after);
        else
            format.remove(before, end - before);
    }
    return format;
}

Text formatTimeIn(const QLocale &locale, TimeOfDay time)
{
    const QString format = withoutZoneField(locale.timeFormat(QLocale::LongFormat));
    return withDigits0To9(locale.toString(QTime(time.hour, time.minute, time.second), format));
}

} // namespace runtime
