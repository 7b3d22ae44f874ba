// The one clock of every timestamp: CLOCK_MONOTONIC, the same for every process of the machine,
// so that the parent's start time and the child's paint times can be subtracted.
#pragma once

#include <cstdint>
#include <ctime>

namespace bench {

using Nanoseconds = std::int64_t;

inline Nanoseconds monotonicNow()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Nanoseconds{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

constexpr double toMilliseconds(Nanoseconds span) { return static_cast<double>(span) / 1e6; }

} // namespace bench
