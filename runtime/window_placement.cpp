// Window placement and the X11 task-bar hint.
#include "runtime/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <memory>

namespace runtime {

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, std::string_view name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// No Qt window flag keeps a normal window out of the task bar on X11: that is the window
// manager hint _NET_WM_STATE_SKIP_TASKBAR (with _SKIP_PAGER). It must be on the window before
// it is first mapped; Qt adds its own states (maximized) to the property when it maps it.
void keepOutOfTaskBar(QWidget &window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return; // not on X11 (e.g. offscreen): nothing to mark
    const auto id = static_cast<xcb_window_t>(window.winId());
    const std::array<xcb_atom_t, 2> states = {internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                              internAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, internAtom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace

void showMaximized(QWidget &window, const QSize &normalClientSize)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();

    QRect normal(QPoint(), normalClientSize);
    normal.moveCenter(available.center());
    window.setGeometry(normal);
    keepOutOfTaskBar(window);
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    // Without a window manager nobody acts on the maximized state: take the area ourselves,
    // through the native window, since QWidget::setGeometry would drop the maximized state.
    window.windowHandle()->setGeometry(available);
    window.raise();
    window.activateWindow();
}

} // namespace runtime
