// LineReader.
#include "bench/line_reader.h"

#include "bench/system_error.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <poll.h>
#include <unistd.h>

namespace bench {

std::optional<std::string> LineReader::nextLine(Deadline deadline, std::string_view what)
{
    for (;;) {
        // Buffered lines are returned before any poll, so one read that brought several lines
        // serves several calls.
        if (const auto end = m_pending.find('\n'); end != std::string::npos) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{m_fd.get(), POLLIN, 0};
        // A deadline that has already passed gives a zero timeout, so poll still checks once
        // without blocking.
        const int count = ::poll(&ready, 1, static_cast<int>(std::max<long>(left.count(), 0)));
        if (count == 0)
            throw std::runtime_error("timed out waiting for " + std::string(what));
        if (count < 0) {
            // An interrupted poll restarts the loop, and the remaining time is computed again.
            if (errno == EINTR)
                continue;
            throwSystemError("poll while waiting for " + std::string(what));
        }
        std::array<char, 512> buffer{};
        const auto got = ::read(m_fd.get(), buffer.data(), buffer.size());
        // End of file means every writer has closed; an unterminated tail left in m_pending is not
        // returned.
        if (got == 0)
            return std::nullopt;
        if (got > 0)
            m_pending.append(buffer.data(), static_cast<std::size_t>(got));
        else if (errno != EINTR)
            throwSystemError("read while waiting for " + std::string(what));
    }
}

} // namespace bench
