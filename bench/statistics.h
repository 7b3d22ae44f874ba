// The spread of a figure over the runs: median, smallest and largest.
#pragma once

#include <vector>

namespace bench {

struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};

/// The spread of `values`, which must not be empty; an even count takes the mean of the two
/// middle values as the median.
Spread spreadOf(std::vector<double> values);

} // namespace bench
