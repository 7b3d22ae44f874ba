// The program subject: the shipped program's own start-up, in this process.
#include "bench/child_modes.h"

#include "bench/report_line.h"

#include "runtime/application.h"
#include "runtime/picture_cache.h"
#include "screens/form1.h"

namespace bench {

int runProgramChild()
{
    const int status = runtime::run<Form1>("corvantis");
    writeReport({"decodes", "-", runtime::pictureDecodeCount()});
    return status;
}

} // namespace bench
