// Key press through xdotool.
#include "bench/key_press.h"

#include "bench/child_process.h"

#include <stdexcept>

namespace bench {

void pressSpace(const std::vector<std::string> &environment)
{
    // xdotool runs as a child process of its own, so its output is captured and the errors below
    // can quote it.
    ChildProcess xdotool({"xdotool", "key", "space"}, environment);
    const std::optional<Ending> ending = xdotool.waitForEnd(std::chrono::seconds(5));
    if (!ending)
        throw std::runtime_error("xdotool key space did not finish within 5 s\n" + xdotool.output());
    // Either a nonzero exit status or a killing signal counts as failure.
    if (!ending->succeeded())
        throw std::runtime_error("xdotool key space failed (" + ending->describe() + ")\n" + xdotool.output());
}

} // namespace bench
