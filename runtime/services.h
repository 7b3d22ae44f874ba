// Services: the runtime services that tests replace in-process.
#pragma once

#include "runtime/boolean.h"
#include "runtime/time_of_day.h"

#include <functional>
#include <string>
#include <string_view>

namespace runtime {

class RuntimeError;

/// The services behind the runtime's clock, beep, end of program and error reporting, plus
/// the points where a test makes a call fail. The program uses the defaults; a test swaps
/// members through ScopedServices. Nothing outside the process can change them.
struct Services
{
    std::function<TimeOfDay()> clock;
    std::function<Text(TimeOfDay)> formatTime;
    std::function<void()> beep;
    /// Ends the program with the given exit status.
    std::function<void(int status)> end;
    std::function<void(const RuntimeError &)> reportError;
    /// Shows a run-time error to the person; returns once they have closed the message.
    std::function<void(const RuntimeError &)> showErrorMessage;

    /// Return true to make the call fail. Arguments: form name (and image number, value).
    std::function<bool(const std::string &form, int image, Boolean value)> failVisible;
    std::function<bool(const std::string &form)> failUnload;
    std::function<bool(const std::string &form)> failShow;

    /// The services of the real program.
    static Services defaults();
};

/// The services in force.
Services &services();

/// Restores the services in force at its construction when it goes out of scope.
class ScopedServices
{
public:
    ScopedServices() : m_saved(services()) {}
    ~ScopedServices() { services() = m_saved; }
    ScopedServices(const ScopedServices &) = delete;
    ScopedServices &operator=(const ScopedServices &) = delete;

private:
    Services m_saved;
};

/// Sounds the system beep.
void beep();

/// Ends the program at once with exit status 0; no further handler runs.
void endProgram();

/// Hands a run-time error to the runtime's error reporting.
void reportError(const RuntimeError &error);

/// Runs `procedure` where an error raised in it ends it and goes to the error reporting, as
/// out of an event handler. Any other exception is reported as a run-time error of `object`.
void runReportingErrors(std::string_view object, const std::function<void()> &procedure);

} // namespace runtime
