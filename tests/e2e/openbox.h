// Openbox: a real window manager on a test's X server.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace e2e {

/// Runs openbox on `display` for one test, with its built-in configuration. openbox writes a
/// log and session files under its home: it gets a home and XDG directories of its own in a
/// temporary directory, removed with it. Ready once it manages the screen (the root window
/// names its live check window). Killed and reaped when destroyed; it starts no other process.
/// Throws std::runtime_error when it does not come up within 10 s.
class Openbox
{
public:
    explicit Openbox(const std::string &display);
    ~Openbox();
    Openbox(const Openbox &) = delete;
    Openbox &operator=(const Openbox &) = delete;

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

} // namespace e2e
