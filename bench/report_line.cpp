// Report lines: format, parse, write.
#include "bench/report_line.h"

#include <algorithm>
#include <charconv>

#include <unistd.h>

namespace bench {

std::string formatReportLine(const ReportLine &line)
{
    std::string window = line.window.empty() ? std::string("-") : line.window;
    std::ranges::replace(window, ' ', '_');
    return line.event + ' ' + window + ' ' + std::to_string(line.value) + '\n';
}

std::optional<ReportLine> parseReportLine(std::string_view text)
{
    const auto firstSpace = text.find(' ');
    const auto lastSpace = text.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace || firstSpace == 0)
        return std::nullopt;
    const std::string_view number = text.substr(lastSpace + 1);
    ReportLine line{std::string(text.substr(0, firstSpace)),
                    std::string(text.substr(firstSpace + 1, lastSpace - firstSpace - 1)), 0};
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), line.value);
    if (error != std::errc() || end != number.data() + number.size() || number.empty())
        return std::nullopt;
    return line;
}

void writeReport(const ReportLine &line)
{
    // Short lines on a pipe are written whole; a lost line shows up as a timeout in the parent.
    const std::string text = formatReportLine(line);
    [[maybe_unused]] const auto written = ::write(kReportFd, text.data(), text.size());
}

} // namespace bench
