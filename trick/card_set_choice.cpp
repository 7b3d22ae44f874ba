// Card set choice.
#include "trick/card_set_choice.h"

#include "trick/module1.h"

#include "runtime/text.h"
#include "runtime/time_of_day.h"

namespace trick {

namespace {
// With the hour first, position 7 is a digit of the seconds, so the set changes while the
// user watches the clock; other shapes of time text give whatever character stands there.
constexpr int kDigitPosition = 7;
} // namespace

void chooseCardSet()
{
    {
        const runtime::Text timeText = runtime::formatTime(runtime::timeOfDay());
        Module1::TimeDigitText = runtime::substring(timeText, kDigitPosition, 1);
    } // the time text is released here, before the number is read
    Module1::CardSetIndex = runtime::toInt16(runtime::leadingNumber(Module1::TimeDigitText));
}

} // namespace trick
