// The clock services: the time of day and its text in the user's time format.
#pragma once

#include "runtime/text.h"

namespace runtime {

/// A time of day without a date.
struct TimeOfDay
{
    int hour = 0;   ///< 0 to 23
    int minute = 0; ///< 0 to 59
    int second = 0; ///< 0 to 59
};

/// The current local time of day.
TimeOfDay timeOfDay();

/// The time written in the user's time format, no date: the system locale's long time format
/// without its time zone, with the digits 0 to 9 (see locale_time.h).
Text formatTime(TimeOfDay time);

} // namespace runtime
