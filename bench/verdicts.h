// The benchmark's targets on one screen size: each figure's spread over the runs of the
// program and the floor, and the pair by pair comparison the target is judged on.
#pragma once

#include "bench/measured_run.h"
#include "bench/statistics.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

/// A program run and the floor run next to it.
struct Pair
{
    RunFigures program;
    RunFigures floor;
};

struct Verdict
{
    std::string figure;          ///< e.g. "start -> first card on screen (ms)"
    Spread program;
    std::optional<Spread> floor;
    std::string comparison;      ///< the pair by pair figure the target is judged on
    std::string target;
    bool pass = false;
};

/// One verdict per target, in a fixed order. `pairs` must not be empty.
std::vector<Verdict> judge(const std::vector<Pair> &pairs);

} // namespace bench
