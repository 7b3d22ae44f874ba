// One measured run: a fresh child process of one subject, driven with real key presses from
// its first paint to its end.
#pragma once

#include "bench/subject.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct RunFigures
{
    double startToPaintMs = 0;           ///< from just before the spawn to the first paint
    std::optional<double> keyToRevealMs; ///< program only: key arrival to the reveal's first paint
    double peakRssMB = 0;                ///< the child's peak resident memory, 1 MB = 10^6 bytes
    std::optional<int> decodes;          ///< program only: pictures decoded in the run
};

/// Runs `self --child <subject>` with `environment` (a client environment of the bench's X
/// server): waits for its first paint, presses space; for the program waits for the key's
/// arrival and the reveal's first paint and presses space again; then waits for its end,
/// which must be exit status 0. Every wait is bounded; a failure throws a std::runtime_error
/// with the child's output.
RunFigures measureRun(Subject subject, const std::string &self, const std::vector<std::string> &environment);

} // namespace bench
