// The targets and how each is judged.
#include "bench/verdicts.h"

#include <cstdio>
#include <functional>

namespace bench {

namespace {

constexpr double kStartRatioLimit = 1.15; // start to first paint, times the floor's
constexpr double kRevealLimitMs = 16.0;   // one frame at 60 Hz
constexpr double kRssMarginMB = 10.0;     // over the floor's peak
constexpr int kFaceCount = 12;            // each face decoded once

Spread spreadOver(const std::vector<RunFigures> &runs, const std::function<double(const RunFigures &)> &figure)
{
    std::vector<double> values;
    values.reserve(runs.size());
    for (const RunFigures &run : runs)
        values.push_back(figure(run));
    return spreadOf(std::move(values));
}

std::string formatted(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

std::vector<Verdict> judge(const std::vector<RunFigures> &program, const std::vector<RunFigures> &floor)
{
    const Spread startProgram = spreadOver(program, [](const RunFigures &r) { return r.startToPaintMs; });
    const Spread startFloor = spreadOver(floor, [](const RunFigures &r) { return r.startToPaintMs; });
    const double startRatio = startProgram.median / startFloor.median;

    const Spread reveal = spreadOver(program, [](const RunFigures &r) { return r.keyToRevealMs.value_or(-1); });

    const Spread rssProgram = spreadOver(program, [](const RunFigures &r) { return r.peakRssMB; });
    const Spread rssFloor = spreadOver(floor, [](const RunFigures &r) { return r.peakRssMB; });
    const double rssOver = rssProgram.median - rssFloor.median;

    const Spread decodes = spreadOver(program, [](const RunFigures &r) { return r.decodes.value_or(-1); });

    return {
        {"start -> first paint (ms)", startProgram, startFloor, formatted("%.2f x floor", startRatio),
         formatted("<= %.2f x floor", kStartRatioLimit), startRatio <= kStartRatioLimit},
        {"key -> reveal first paint (ms)", reveal, std::nullopt, formatted("%.1f ms", reveal.median),
         formatted("<= %.0f ms median", kRevealLimitMs), reveal.median <= kRevealLimitMs},
        {"peak RSS (MB)", rssProgram, rssFloor,
         formatted("%.2f x floor", rssProgram.median / rssFloor.median) + formatted(", %+.1f MB over floor", rssOver),
         formatted("<= floor + %.0f MB", kRssMarginMB), rssOver <= kRssMarginMB},
        {"picture decodes per run", decodes, std::nullopt, formatted("%.0f", decodes.median),
         formatted("= %.0f in every run", kFaceCount), decodes.min == kFaceCount && decodes.max == kFaceCount},
    };
}

} // namespace bench
