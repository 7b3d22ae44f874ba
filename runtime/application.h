// Start-up: runs the forms runtime with a start-up form.
#pragma once

#include "runtime/default_instance.h"
#include "runtime/form.h"

#include <functional>
#include <memory>

namespace runtime {

/// Runs the program: opens the display (a clear message and exit status 1 when there is
/// none), loads and shows the start-up form, then delivers events until the program ends.
/// Returns the exit status. The command line is not read.
int runProgram(const char *programName, const std::function<std::shared_ptr<Form>()> &startupForm);

/// runProgram() with `StartupForm`'s default instance as the start-up form.
template <class StartupForm> int run(const char *programName)
{
    return runProgram(programName, [] { return defaultInstance<StartupForm>(); });
}

} // namespace runtime
