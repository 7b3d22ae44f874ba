// The benchmark's targets: each figure's spread over the runs, against the floor where there
// is one, judged PASS or MISS.
#pragma once

#include "bench/measured_run.h"
#include "bench/statistics.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct Verdict
{
    std::string figure;         ///< e.g. "start -> first paint (ms)"
    Spread program;
    std::optional<Spread> floor;
    std::string comparison;     ///< how the program's median stands to the target's reference
    std::string target;
    bool pass = false;
};

/// One verdict per target, in a fixed order. Both lists must hold at least one run.
std::vector<Verdict> judge(const std::vector<RunFigures> &program, const std::vector<RunFigures> &floor);

} // namespace bench
