// The time text: a time of day in a locale's long time format, without the time zone.
#pragma once

#include "runtime/time_of_day.h"

#include <QString>

class QLocale;

namespace runtime {

/// `time` in `locale`'s long time format without its time-zone field, every digit written
/// as 0 to 9; day-period markers and other words stay in the locale's language.
Text formatTimeIn(const QLocale &locale, TimeOfDay time);

/// The Qt time `format` without its time-zone field ('t' outside quotes), the brackets that
/// hold only the zone, and the blanks or comma that join the zone to the rest.
QString withoutZoneField(QString format);

} // namespace runtime
