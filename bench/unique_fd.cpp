// UniqueFd and Pipe.
#include "bench/unique_fd.h"

#include "bench/system_error.h"

#include <fcntl.h>
#include <unistd.h>

namespace bench {

void UniqueFd::reset()
{
    if (m_fd >= 0)
        ::close(m_fd);
    // Setting -1 also when nothing was open makes a second reset(), and the destructor after it,
    // do nothing.
    m_fd = -1;
}

Pipe makePipe()
{
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throwSystemError("pipe");
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

} // namespace bench
