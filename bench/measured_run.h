// One measured run: a fresh child process of one subject on the bench's X server, driven with
// real key presses, its screens read from the server.
#pragma once

#include "bench/card_watch.h"
#include "bench/keyboard.h"
#include "bench/subject.h"

#include <optional>
#include <string>
#include <vector>

namespace bench {

struct RunFigures
{
    double startMs = 0;         ///< from just before the spawn to the first card on the screen
    double handOverMs = 0;      ///< from the key press to the second screen's first card on the screen
    double peakRssMB = 0;       ///< the child's peak resident memory, 1 MB = 10^6 bytes
    std::optional<int> decodes; ///< program only: pictures decoded in the run
};

/// What a run needs of the bench's X server: a way to see the cards and to press keys.
struct Screen
{
    const CardWatch &cards;
    const Keyboard &keyboard;
    std::vector<std::string> environment; ///< a client environment of that server
};

/// Runs `self --child <subject>`: waits for its first card, presses space, waits for the
/// second screen's first card, presses space; then waits for its end, which must be exit
/// status 0. Every wait is bounded; a failure throws a std::runtime_error with the child's
/// output.
RunFigures measureRun(Subject subject, const std::string &self, const Screen &screen);

} // namespace bench
