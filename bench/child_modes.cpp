// Child mode dispatch.
#include "bench/child_modes.h"

#include "bench/paint_probe.h"

namespace bench {

int runChild(Subject subject)
{
    armPaintProbe();
    switch (subject) {
    case Subject::Program:
        return runProgramChild();
    case Subject::Floor:
        return runFloorChild();
    }
    return 2;
}

} // namespace bench
