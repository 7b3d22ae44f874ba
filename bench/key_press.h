// A real key press on the bench's X server, as a user's keyboard would send it (XTEST).
#pragma once

#include <string>
#include <vector>

namespace bench {

/// Presses and releases the space bar with `xdotool key space` in `environment` (a client
/// environment of the X server) and waits, at most 5 s, for xdotool to finish. Throws with
/// xdotool's output when it fails.
void pressSpace(const std::vector<std::string> &environment);

} // namespace bench
