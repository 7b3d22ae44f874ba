// Display loss: one line and exit status 1.
#include "runtime/display_loss.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace runtime {

namespace {

std::atomic<xcb_connection_t *> g_connection = nullptr; // Qt's, while a report is installed
std::string g_displayName;
QtMessageHandler g_qtHandler = nullptr;
XIOErrorHandler g_xlibHandler = nullptr;
std::atomic_flag g_said;

bool displayLost()
{
    xcb_connection_t *const connection = g_connection.load();
    return connection && xcb_connection_has_error(connection) != 0;
}

void sayDisplayLost()
{
    if (g_said.test_and_set())
        return;
    std::fprintf(stderr, "corvantis: lost the connection to the display \"%s\"\n", g_displayName.c_str());
    std::fflush(stderr);
}

// Once the connection is broken, what Qt says is about that: its own note before it ends the
// program with status 1, and warnings about the calls that failed on the way.
void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (displayLost())
        sayDisplayLost();
    else
        g_qtHandler(type, context, message);
}

// Xlib's call when it finds the connection broken; it must not return. Xlib's own handler
// would print three lines and end the program with status 1.
int onXlibConnectionBroken(Display *)
{
    sayDisplayLost();
    std::exit(1);
}

} // namespace

DisplayLossReport::DisplayLossReport()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    g_displayName = qEnvironmentVariable("DISPLAY").toStdString();
    g_connection = x11->connection();
    g_qtHandler = qInstallMessageHandler(onQtMessage);
    g_xlibHandler = XSetIOErrorHandler(onXlibConnectionBroken);
}

DisplayLossReport::~DisplayLossReport()
{
    if (!g_connection)
        return;
    XSetIOErrorHandler(g_xlibHandler);
    qInstallMessageHandler(g_qtHandler);
    g_connection = nullptr;
}

} // namespace runtime
