// LineReader: the parent's end of a pipe a child writes lines to (Xvfb's display number, a
// measured child's reports), read line by line, every wait bounded by a deadline.
#pragma once

#include "bench/unique_fd.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline deadlineIn(std::chrono::milliseconds timeout) { return std::chrono::steady_clock::now() + timeout; }

class LineReader
{
public:
    explicit LineReader(UniqueFd readEnd) : m_fd(std::move(readEnd)) {}

    /// The next whole line, without its newline; nullopt once the writer closed the pipe.
    /// Throws a std::runtime_error naming `what` when the deadline passes first.
    std::optional<std::string> nextLine(Deadline deadline, std::string_view what);

private:
    UniqueFd m_fd;
    std::string m_pending;
};

} // namespace bench
