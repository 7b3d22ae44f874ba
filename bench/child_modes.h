// What a measured child process runs: the benchmark re-executes itself as
// `corvantis_bench --child program|floor`.
#pragma once

#include "bench/subject.h"

namespace bench {

/// Runs `subject` in this process and returns its exit status.
int runChild(Subject subject);

/// The real program, exactly as the shipped executable starts it; afterwards writes the
/// number of pictures it decoded on the report channel.
int runProgramChild();

/// The floor: a window with a label and a card, at a key a new window with a card, a key ends.
int runFloorChild();

} // namespace bench
