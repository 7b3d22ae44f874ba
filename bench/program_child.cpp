// The program subject: the shipped program's own start-up, in this process.
#include "bench/child_modes.h"

#include "bench/child_process.h"

#include "runtime/application.h"
#include "runtime/picture_cache.h"
#include "screens/form1.h"

#include <string>

#include <unistd.h>

namespace bench {

int runProgramChild()
{
    const int status = runtime::run<Form1>("corvantis");
    // The bench reads the count once this process has ended: one short write, kept whole.
    const std::string decodes = std::to_string(runtime::pictureDecodeCount()) + '\n';
    [[maybe_unused]] const auto written = ::write(kReportFd, decodes.data(), decodes.size());
    return status;
}

} // namespace bench
