// UniqueFd: a file descriptor owned by one object and closed with it; Pipe: a pair of them.
#pragma once

#include <utility>

namespace bench {

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : m_fd(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset();

private:
    int m_fd = -1;
};

/// A pipe whose two ends are closed on exec; a child gets an end only by dup2().
struct Pipe
{
    UniqueFd read;
    UniqueFd write;
};

Pipe makePipe();

} // namespace bench
