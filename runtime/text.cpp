// Text services.
#include "runtime/text.h"

#include "runtime/runtime_error.h"

#include <cmath>
#include <limits>

namespace runtime {

Text substring(const Text &text, int start, int length)
{
    // The start is counted from 1, so start 7 and length 1 on U"8:45:37" give from 6 and return
    // U"7"; a start below 1 or a length of 0 or less gives empty text.
    if (start < 1 || length <= 0)
        return {};
    const auto from = static_cast<Text::size_type>(start - 1);
    // A start past the last character returns empty text before substr is called, which would
    // throw there; a length that runs past the end is cut short by substr.
    if (from >= text.size())
        return {};
    return text.substr(from, static_cast<Text::size_type>(length));
}

double leadingNumber(const Text &text)
{
    double value = 0;
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9')
            break;
        // The loop stops at the first character outside 0 to 9, so U"42x" gives 42.
        value = value * 10 + static_cast<double>(c - U'0');
    }
    return value;
}

std::int16_t toInt16(double value)
{
    // nearbyint under the default rounding mode rounds halves to even, as the runtime must.
    const double rounded = std::nearbyint(value);
    // Written as a negation so that NaN fails too; 32767.5 rounds to 32768 and throws, while 2.5
    // gives 2.
    if (!(rounded >= std::numeric_limits<std::int16_t>::min()
          && rounded <= std::numeric_limits<std::int16_t>::max()))
        throw RuntimeError("16-bit integer", "conversion (overflow)");
    return static_cast<std::int16_t>(rounded);
}

} // namespace runtime
