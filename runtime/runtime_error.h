// RuntimeError and check(): how a failed call becomes a run-time error.
#pragma once

#include "runtime/status.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

/// A run-time error raised by the runtime. It ends the running handler or method and
/// passes to its caller; out of an event handler it reaches the runtime's error reporting.
class RuntimeError : public std::runtime_error
{
public:
    RuntimeError(std::string_view object, std::string_view operation);

    /// The object concerned, e.g. "Form1.Image5".
    const std::string &object() const { return m_object; }
    /// The operation that failed, e.g. "set Visible".
    const std::string &operation() const { return m_operation; }

private:
    std::string m_object;
    std::string m_operation;
};

/// Tests a call's result: on failure raises a RuntimeError for that object and operation.
void check(Status status, std::string_view object, std::string_view operation);

} // namespace runtime
