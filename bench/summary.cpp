// Printing the setting and the verdicts.
#include "bench/summary.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace bench {

namespace {

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void printSpread(const char *who, const Spread &spread)
{
    std::printf("  %-8s median %8.2f   min %8.2f   max %8.2f\n", who, spread.median, spread.min, spread.max);
}

} // namespace

void printSetting(const Setting &setting)
{
    // The load at the start tells how much other work may have blurred the figures.
    double load = 0;
    ::getloadavg(&load, 1);
    std::printf("Corvantis benchmark, %s, %ld processors (load average %.2f), Xvfb %s 1024x768x24\n",
                today().c_str(), ::sysconf(_SC_NPROCESSORS_ONLN), load, setting.display.c_str());
    std::printf("%d runs of each subject, each in a fresh process, after one warm-up run of each\n"
                "  program: the real program, selection screen -> space -> reveal screen -> space\n"
                "  floor:   one black maximized frameless window with one bold yellow label -> space\n"
                "  X server: %s\n\n",
                setting.runs,
                setting.stayConnected ? "the bench stays connected, as a desktop's other clients do"
                                      : "the measured child is its only client, as under a bare xinit");
    std::fflush(stdout);
}

bool printVerdicts(const std::vector<Verdict> &verdicts)
{
    bool allPass = true;
    for (const Verdict &verdict : verdicts) {
        std::printf("%s\n", verdict.figure.c_str());
        printSpread("program", verdict.program);
        if (verdict.floor)
            printSpread("floor", *verdict.floor);
        std::printf("  %-8s %-34s target %-22s %s\n\n", "result", verdict.comparison.c_str(), verdict.target.c_str(),
                    verdict.pass ? "PASS" : "MISS");
        allPass = allPass && verdict.pass;
    }
    std::printf("%s\n", allPass ? "all targets PASS" : "some targets MISS");
    std::fflush(stdout);
    return allPass;
}

} // namespace bench
