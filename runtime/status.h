// Status: the result of a runtime call that the caller must test.
#pragma once

namespace runtime {

/// Result of the runtime calls that can fail: setting `Visible`, unload and show.
/// A caller tests it and hands a failure to check().
enum class [[nodiscard]] Status { Ok, Failed };

} // namespace runtime
