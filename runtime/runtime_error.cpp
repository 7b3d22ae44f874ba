// RuntimeError and check().
#include "runtime/runtime_error.h"

namespace runtime {

namespace {
std::string describe(std::string_view object, std::string_view operation)
{
    // For example, object "Form1.Image5" and operation "set Visible" give "Form1.Image5: set
    // Visible failed".
    return std::string(object) + ": " + std::string(operation) + " failed";
}
} // namespace

// what() carries the combined text, while object() and operation() keep the parts as given.
RuntimeError::RuntimeError(std::string_view object, std::string_view operation)
    : std::runtime_error(describe(object, operation)), m_object(object), m_operation(operation)
{
}

void check(Status status, std::string_view object, std::string_view operation)
{
    // Only Status::Failed throws; any other status returns quietly.
    if (status == Status::Failed)
        throw RuntimeError(object, operation);
}

} // namespace runtime
