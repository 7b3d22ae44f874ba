// Child mode dispatch.
#include "bench/child_modes.h"

namespace bench {

int runChild(Subject subject)
{
    switch (subject) {
    case Subject::Program:
        return runProgramChild();
    case Subject::Floor:
        return runFloorChild();
    }
    // A value that matches neither enumerator, such as one cast from an integer, returns status 2.
    return 2;
}

} // namespace bench
