// Turning a failed system call into an exception that names what was being done.
#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace bench {

[[noreturn]] inline void throwSystemError(const std::string &what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

} // namespace bench
