// The lines a measured child writes to the bench on its report channel, one event a line:
// "<event> <window or -> <value>", e.g. "paint Form1 123456789" (a CLOCK_MONOTONIC time in ns)
// or "decodes - 12".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bench {

/// The child's report channel: the parent puts a pipe there before the child starts.
inline constexpr int kReportFd = 3;

struct ReportLine
{
    std::string event;
    std::string window;
    std::int64_t value = 0;
};

/// The line for `line`, newline included. Spaces in the window name become '_'.
std::string formatReportLine(const ReportLine &line);

/// A line as formatReportLine() writes it, without its newline; nullopt for anything else.
std::optional<ReportLine> parseReportLine(std::string_view text);

/// Writes `line` to the report channel in one write() (child side).
void writeReport(const ReportLine &line);

} // namespace bench
