// Boolean: the runtime's 16-bit truth values.
#pragma once

#include <cstdint>

namespace runtime {

/// The forms runtime's booleans: true is all bits set (-1), false is 0.
enum class Boolean : std::int16_t { False = 0, True = -1 };

} // namespace runtime
