// Spread.
#include "bench/statistics.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        throw std::invalid_argument("spreadOf: no values");
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    // With four values, say 1, 2, 5, 9, middle is 2 and the median is (2 + 5) / 2 = 3.5; with
    // three values it is values[1].
    const double median = values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

} // namespace bench
