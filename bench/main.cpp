// corvantis_bench: how long the program takes to put its screens' pixels on the X server, and
// how much memory it holds, against a floor that shows the same kind of windows with the least
// code, at two screen sizes. Run by hand: `corvantis_bench [--runs N]`. Exit status 0 when
// every target passes, 1 when one is missed, 2 on an error. (`--child program|floor` is how it
// runs its measured children.)
#include "bench/card_watch.h"
#include "bench/child_modes.h"
#include "bench/keyboard.h"
#include "bench/measured_run.h"
#include "bench/summary.h"
#include "bench/verdicts.h"

#include "tests/support/processes.h"
#include "tests/support/x_server.h"

#include <QCoreApplication>
#include <QSize>

#include <array>
#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kDefaultPairs = 20;
constexpr std::array<QSize, 2> kScreenSizes = {{{1024, 768}, {1280, 1024}}};
// Between runs the machine settles, so that no run pays for the one before.
constexpr auto kPauseBetweenRuns = std::chrono::milliseconds(250);

std::optional<int> parsePairs(const std::vector<std::string_view> &arguments)
{
    if (arguments.empty())
        return kDefaultPairs;
    int pairs = 0;
    if (arguments.size() != 2 || arguments[0] != "--runs")
        return std::nullopt;
    const std::string_view text = arguments[1];
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), pairs);
    if (error != std::errc() || end != text.data() + text.size() || pairs < 1)
        return std::nullopt;
    return pairs;
}

std::vector<std::string> environmentFor(const testsupport::XServer &server)
{
    std::vector<std::string> variables;
    for (const QString &variable : testsupport::programEnvironment(server.display()).toStringList())
        variables.push_back(variable.toStdString());
    return variables;
}

bench::RunFigures measureAfterPause(bench::Subject subject, const std::string &self, const bench::Screen &screen)
{
    std::this_thread::sleep_for(kPauseBetweenRuns);
    return bench::measureRun(subject, self, screen);
}

bench::Pair measurePair(bool floorFirst, const std::string &self, const bench::Screen &screen)
{
    bench::Pair pair;
    if (floorFirst)
        pair.floor = measureAfterPause(bench::Subject::Floor, self, screen);
    pair.program = measureAfterPause(bench::Subject::Program, self, screen);
    if (!floorFirst)
        pair.floor = measureAfterPause(bench::Subject::Floor, self, screen);
    return pair;
}

// All pairs on one screen size; returns whether every target passed.
bool benchmarkAt(QSize size, int pairs, const std::string &self)
{
    const testsupport::XServer server({.size = size, .arguments = {}});
    const bench::CardWatch cards(server);
    const bench::Keyboard keyboard(server);
    const bench::Screen screen{cards, keyboard, environmentFor(server)};

    measurePair(false, self, screen); // the first start of each pays for cold caches: not counted
    std::vector<bench::Pair> measured;
    for (int run = 1; run <= pairs; ++run) {
        // Alternating, so that neither subject always runs just after the other.
        measured.push_back(measurePair(run % 2 == 0, self, screen));
        std::fprintf(stderr, "\r%dx%d: pair %d/%d", size.width(), size.height(), run, pairs);
    }
    std::fprintf(stderr, "\n");
    return bench::printVerdicts(size, server.display(), bench::judge(measured));
}

int benchmark(int pairs)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    bench::printSetting(pairs);
    bool allPass = true;
    for (const QSize size : kScreenSizes)
        allPass = benchmarkAt(size, pairs, self) && allPass;
    std::printf("%s\n", allPass ? "all targets PASS" : "some targets MISS");
    return allPass ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--child") {
        if (const auto subject = bench::subjectNamed(arguments[1]))
            return bench::runChild(*subject);
    }

    const std::optional<int> pairs = parsePairs(arguments);
    if (!pairs) {
        std::fprintf(stderr,
                     "usage: corvantis_bench [--runs N]\n"
                     "  --runs N   pairs of runs (program and floor) per screen size (N >= 1, default %d)\n",
                     kDefaultPairs);
        return 2;
    }

    try {
        QCoreApplication application(argc, argv); // for the picture decoders
        return benchmark(*pairs);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "\ncorvantis_bench: error: %s\n", error.what());
        return 2;
    }
}
