// What the benchmark prints: the setting of the measurement, then one block per target.
#pragma once

#include "bench/verdicts.h"

#include <string>
#include <vector>

namespace bench {

struct Setting
{
    int runs = 0;
    std::string display;
    bool stayConnected = false;
};

void printSetting(const Setting &setting);

/// Prints every verdict and a closing line; returns whether all passed.
bool printVerdicts(const std::vector<Verdict> &verdicts);

} // namespace bench
