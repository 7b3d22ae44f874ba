// Openbox: started with a private home, waited for through the EWMH check window.
#include "openbox.h"

#include "tests/support/xcb_properties.h"
#include "tests/support/xcb_reply.h"

#include <QDir>

#include <chrono>
#include <vector>
#include <signal.h>
#include <stdexcept>
#include <sys/prctl.h>
#include <thread>

namespace e2e {

namespace {

using namespace std::chrono_literals;

// Whether a window manager manages the screen: the root's _NET_SUPPORTING_WM_CHECK
// names a window whose own property names itself.
bool managed(xcb_connection_t *connection)
{
    const xcb_atom_t check = testsupport::internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<std::uint32_t> named = testsupport::property32(connection, root, check, XCB_ATOM_WINDOW, 1);
    return named.size() == 1 && testsupport::property32(connection, named[0], check, XCB_ATOM_WINDOW, 1) == named;
}

} // namespace

Openbox::Openbox(const std::string &display)
{
    if (!m_home.isValid())
        throw std::runtime_error("cannot make a home directory for openbox");
    const QString home = m_home.path();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    environment.insert(QStringLiteral("HOME"), home);
    // XDG_CONFIG_DIRS too: the machine's own openbox configuration does not count, openbox's
    // built-in defaults do.
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        const QString directory = home + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(directory);
        environment.insert(QString::fromLatin1(name), directory);
    }
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(home);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice()); // it finds no configuration or menu: noise here
    // It dies with the test process even when that is killed.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!m_process.waitForStarted(5000))
        throw std::runtime_error("cannot start openbox (tools/setup.sh installs it): " +
                                 m_process.errorString().toStdString());

    const testsupport::XcbConnection connection(xcb_connect(display.c_str(), nullptr));
    if (xcb_connection_has_error(connection.get()))
        throw std::runtime_error("cannot connect to " + display + " to wait for openbox");
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!managed(connection.get())) {
        if (m_process.state() == QProcess::NotRunning)
            throw std::runtime_error("openbox ended with status " + std::to_string(m_process.exitCode()) +
                                     " before it managed " + display);
        if (std::chrono::steady_clock::now() >= deadline)
            throw std::runtime_error("openbox did not manage " + display + " within 10 s");
        std::this_thread::sleep_for(25ms);
    }
}

Openbox::~Openbox()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

} // namespace e2e
