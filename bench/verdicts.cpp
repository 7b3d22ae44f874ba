// The targets and how each is judged.
#include "bench/verdicts.h"

#include <cstdio>
#include <functional>

namespace bench {

namespace {

// A pair passes this limit at a ratio of 1.15 or less, e.g. a program start of 230 ms against a
// floor run's 200 ms.
constexpr double kStartRatioLimit = 1.15;    // start to first card, times the floor's
constexpr double kHandOverRatioLimit = 1.2;  // key to the second screen's card, times the floor's
constexpr double kRssMarginMB = 10.0;        // over the floor's peak
// The decode count must equal this in every run: the spread's min and max both.
constexpr int kFaceCount = 12;               // each face decoded once

using Figure = std::function<double(const RunFigures &)>;

// Applies `value` to each pair and takes the spread of the results; an empty `pairs` makes
// spreadOf throw.
Spread spreadOver(const std::vector<Pair> &pairs, const std::function<double(const Pair &)> &value)
{
    std::vector<double> values;
    values.reserve(pairs.size());
    for (const Pair &pair : pairs)
        values.push_back(value(pair));
    return spreadOf(std::move(values));
}

// `format` holds one double conversion; output longer than 63 characters is cut short by snprintf.
std::string formatted(const char *format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string spreadText(const char *format, const Spread &spread)
{
    return formatted(format, spread.median) + " (" + formatted(format, spread.min) + " to " +
           formatted(format, spread.max) + ")";
}

// A time against the floor's: the median over the pairs of program / floor.
Verdict timeVerdict(const std::vector<Pair> &pairs, const std::string &name, const Figure &figure, double limit)
{
    // The ratio is taken within each pair before the median, so a slow moment that hits both runs
    // of a pair cancels out.
    const Spread ratio = spreadOver(pairs, [&](const Pair &p) { return figure(p.program) / figure(p.floor); });
    return {name,
            spreadOver(pairs, [&](const Pair &p) { return figure(p.program); }),
            spreadOver(pairs, [&](const Pair &p) { return figure(p.floor); }),
            "pair ratio " + spreadText("%.2f", ratio),
            formatted("<= %.2f x floor", limit),
            ratio.median <= limit};
}

} // namespace

std::vector<Verdict> judge(const std::vector<Pair> &pairs)
{
    // Per pair, e.g. a program peak of 62.0 MB and a floor peak of 55.5 MB give +6.5, within the
    // 10 MB margin.
    const Spread rssOver = spreadOver(pairs, [](const Pair &p) { return p.program.peakRssMB - p.floor.peakRssMB; });
    // A run with no decode count gives -1, which can never equal kFaceCount, so that verdict
    // misses.
    const Spread decodes = spreadOver(pairs, [](const Pair &p) { return p.program.decodes.value_or(-1); });
    // The order is start, hand-over, peak RSS, then decodes.
    return {
        timeVerdict(pairs, "start -> first card on screen (ms)", &RunFigures::startMs, kStartRatioLimit),
        timeVerdict(pairs, "key -> second screen's card on screen (ms)", &RunFigures::handOverMs,
                    kHandOverRatioLimit),
        {"peak RSS (MB)", spreadOver(pairs, [](const Pair &p) { return p.program.peakRssMB; }),
         spreadOver(pairs, [](const Pair &p) { return p.floor.peakRssMB; }), "pair difference " + spreadText("%+.1f", rssOver),
         formatted("<= floor + %.0f MB", kRssMarginMB), rssOver.median <= kRssMarginMB},
        {"picture decodes per program run", decodes, std::nullopt, formatted("%.0f", decodes.median),
         formatted("= %.0f in every run", kFaceCount), decodes.min == kFaceCount && decodes.max == kFaceCount},
    };
}

} // namespace bench
