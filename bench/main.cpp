// corvantis_bench: how long the program takes to show its screens and how much memory it
// holds, against a floor (the least a Qt window of its kind costs), on a private X server.
// Run by hand: `corvantis_bench [--runs N] [--stay-connected]`. Exit status 0 when every target
// passes, 1 when one is missed, 2 on an error. (`--child program|floor` is how it runs its
// measured children.)
#include "bench/child_modes.h"
#include "bench/measured_run.h"
#include "bench/summary.h"
#include "bench/verdicts.h"
#include "bench/x_server.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr int kDefaultRuns = 20;
// Between runs the server finishes with the last child (alone, it then resets) and the
// machine settles, so that no run pays for the one before.
constexpr auto kPauseBetweenRuns = std::chrono::milliseconds(250);

struct Options
{
    int runs = kDefaultRuns;
    bool stayConnected = false; ///< the bench holds a connection to the X server, as on a desktop
};

std::optional<int> parseRuns(std::string_view text)
{
    int runs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), runs);
    if (error != std::errc() || end != text.data() + text.size() || runs < 1)
        return std::nullopt;
    return runs;
}

std::optional<Options> parseOptions(const std::vector<std::string_view> &arguments)
{
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--stay-connected") {
            options.stayConnected = true;
        } else if (arguments[i] == "--runs" && i + 1 < arguments.size()) {
            const std::optional<int> runs = parseRuns(arguments[++i]);
            if (!runs)
                return std::nullopt;
            options.runs = *runs;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

bench::RunFigures measureAfterPause(bench::Subject subject, const std::string &self,
                                    const std::vector<std::string> &environment)
{
    std::this_thread::sleep_for(kPauseBetweenRuns);
    return bench::measureRun(subject, self, environment);
}

int benchmark(const Options &options)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const bench::XvfbServer server(options.stayConnected);
    const std::vector<std::string> environment = server.clientEnvironment();
    bench::printSetting({options.runs, server.display(), options.stayConnected});

    // The first start of each pays for cold caches; it is not counted.
    measureAfterPause(bench::Subject::Program, self, environment);
    measureAfterPause(bench::Subject::Floor, self, environment);

    std::vector<bench::RunFigures> program;
    std::vector<bench::RunFigures> floor;
    for (int run = 1; run <= options.runs; ++run) {
        // Interleaved, so that drift in the machine's load falls on both alike.
        program.push_back(measureAfterPause(bench::Subject::Program, self, environment));
        floor.push_back(measureAfterPause(bench::Subject::Floor, self, environment));
        std::fprintf(stderr, "\rrun %d/%d", run, options.runs);
    }
    std::fprintf(stderr, "\n");
    return bench::printVerdicts(bench::judge(program, floor)) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "--child") {
        if (const auto subject = bench::subjectNamed(arguments[1]))
            return bench::runChild(*subject);
    }

    const std::optional<Options> options = parseOptions(arguments);
    if (!options) {
        std::fprintf(stderr,
                     "usage: corvantis_bench [--runs N] [--stay-connected]\n"
                     "  --runs N           runs of each subject (N >= 1, default %d)\n"
                     "  --stay-connected   the bench holds a connection to its X server, as a desktop\n"
                     "                     session's other clients do; by default the measured child\n"
                     "                     is the server's only client, as under a bare xinit\n",
                     kDefaultRuns);
        return 2;
    }

    try {
        return benchmark(*options);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "\ncorvantis_bench: error: %s\n", error.what());
        return 2;
    }
}
