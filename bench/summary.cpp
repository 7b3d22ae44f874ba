// Printing the setting and the verdicts.
#include "bench/summary.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <unistd.h>

namespace bench {

namespace {

// The local time as "YYYY-MM-DD HH:MM", 16 characters, which fit the 32-byte buffer with room for
// the terminator.
std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct rather than a shared static one.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void printSpread(const char *who, const Spread &spread)
{
    // The %-8s label pads to eight columns so the program and floor rows line up, each figure in
    // an 8-wide field with two decimals.
    std::printf("  %-8s median %8.2f   min %8.2f   max %8.2f\n", who, spread.median, spread.min, spread.max);
}

} // namespace

void printSetting(int pairs)
{
    // The load at the start tells how much other work may have blurred the figures.
    double load = 0;
    ::getloadavg(&load, 1);
    // sysconf returns a long, hence %ld.
    std::printf("Corvantis benchmark, %s, %ld processors (load average %.2f)\n", today().c_str(),
                ::sysconf(_SC_NPROCESSORS_ONLN), load);
    std::printf("Per screen size, on a fresh Xvfb without a window manager: %d pairs of runs, a program run\n"
                "and a floor run each (their order alternating), each run a fresh process, after one\n"
                "warm-up pair. Times end when the server shows the card's pixels.\n"
                "  program: the real program, selection screen -> space -> reveal screen -> space\n"
                "  floor:   a black maximized frameless window with a label and a card -> space ->\n"
                "           a new such window with a card where the reveal's first card goes -> space\n\n",
                pairs);
    // Flushed so the heading comes out before anything the runs print, also when stdout is a pipe
    // or file and so fully buffered.
    std::fflush(stdout);
}

bool printVerdicts(QSize screenSize, const std::string &display, const std::vector<Verdict> &verdicts)
{
    std::printf("== %dx%d (Xvfb %s)\n\n", screenSize.width(), screenSize.height(), display.c_str());
    // Starts true, so an empty list of verdicts returns true.
    bool allPass = true;
    for (const Verdict &verdict : verdicts) {
        std::printf("%s\n", verdict.figure.c_str());
        printSpread("program", verdict.program);
        // A verdict without a floor spread, such as the picture decodes, prints no floor row.
        if (verdict.floor)
            printSpread("floor", *verdict.floor);
        std::printf("  %-8s %-40s target %-18s %s\n\n", "result", verdict.comparison.c_str(), verdict.target.c_str(),
                    verdict.pass ? "PASS" : "MISS");
        // Every verdict is still printed after a MISS; only the returned result turns false.
        allPass = allPass && verdict.pass;
    }
    std::fflush(stdout);
    return allPass;
}

} // namespace bench
