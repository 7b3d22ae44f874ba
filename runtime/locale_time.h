// Formatting a time of day in a given locale's long time format.
#pragma once

#include "runtime/time_of_day.h"

class QLocale;

namespace runtime {

/// `time` in `locale`'s long time format, without a date.
Text formatTimeIn(const QLocale &locale, TimeOfDay time);

} // namespace runtime
