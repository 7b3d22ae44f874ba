// What the program says when its X display goes away under it.
#pragma once

namespace runtime {

/// While it lives, a display that goes away under the program is reported in one line,
/// `corvantis: lost the connection to the display ":N"`, and the program ends with status 1.
/// Qt ends the program itself then, but says more or less depending on where it was: a note of
/// its own, warnings about the calls that failed, or Xlib's three-line report. Make it after
/// the QApplication and let it go before; off X11 it does nothing.
class DisplayLossReport
{
public:
    DisplayLossReport();
    ~DisplayLossReport();
    DisplayLossReport(const DisplayLossReport &) = delete;
    DisplayLossReport &operator=(const DisplayLossReport &) = delete;
};

} // namespace runtime
