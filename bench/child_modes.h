// What a measured child process runs: the benchmark re-executes itself as
// `corvantis_bench --child program|floor` with its report channel on fd 3.
#pragma once

#include "bench/subject.h"

namespace bench {

/// Runs `subject` in this process with the paint probe armed and returns its exit status.
int runChild(Subject subject);

/// The real program, exactly as the shipped executable starts it; afterwards reports the
/// number of pictures decoded ("decodes - N").
int runProgramChild();

/// One black, frameless, maximized window with one bold yellow label; ends on any key.
int runFloorChild();

} // namespace bench
