// Finding out, before Qt starts, whether there is a display to open.
#pragma once

#include <optional>
#include <string>

namespace runtime {

/// Why the X display cannot be opened, or nothing when it can (or when another platform
/// than X11 was chosen). Qt aborts the process when it cannot connect; this check lets the
/// program stop with a clear message instead.
std::optional<std::string> displayProblem();

} // namespace runtime
