// What the benchmark prints: the setting of the measurement, then per screen size one block
// per target.
#pragma once

#include "bench/verdicts.h"

#include <QSize>

#include <string>
#include <vector>

namespace bench {

/// The date, the machine, the load and what is measured, for `pairs` pairs per screen size.
void printSetting(int pairs);

/// Prints the screen size's heading, every verdict and a closing line; returns whether all passed.
bool printVerdicts(QSize screenSize, const std::string &display, const std::vector<Verdict> &verdicts);

} // namespace bench
