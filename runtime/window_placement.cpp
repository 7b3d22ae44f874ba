// Window placement.
#include "runtime/window_placement.h"

#include "runtime/window_manager_hints.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace runtime {

namespace {

// Creates the native window covering `maximized` and makes the widget maximized there with
// `normal` as its normal geometry, all before the first map. QWidget records the normal geometry
// when its state changes to maximized, and a geometry set outside that change drops the state:
// so the widget is at `normal` when the change starts and is put back at `maximized` while it
// runs (QWindow::windowStateChanged). A hidden window's geometry changes stay with the widget
// until it is shown, so the native window is never moved.
void createMaximizedAt(QWidget &window, const QRect &normal, const QRect &maximized)
{
    window.setGeometry(maximized);
    (void)window.winId(); // the native window, created where it stays
    window.setGeometry(normal);
    QObject::connect(
        window.windowHandle(), &QWindow::windowStateChanged, &window,
        [&window, maximized] { window.setGeometry(maximized); }, Qt::SingleShotConnection);
    window.setWindowState(Qt::WindowMaximized);
}

} // namespace

void showMaximized(QWidget &window, const QSize &normalClientSize)
{
    if (!window.isVisible()) {
        const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
        const QRect available = screen->availableGeometry();
        QRect normal(QPoint(), normalClientSize);
        normal.moveCenter(available.center());

        if (windowManagerRuns()) {
            // The native window starts at the normal geometry; the window manager maximizes it
            // as it maps it and owns its place from then on. Moving it ourselves after the map
            // would ask the manager to take the maximized state off.
            window.setGeometry(normal);
            keepOutOfTaskBar(window.winId());
            window.setWindowState(Qt::WindowMaximized);
        } else {
            // Nobody acts on the maximized state: the window is created and mapped covering the
            // available area, and nothing moves it afterwards.
            createMaximizedAt(window, normal, available);
            keepOutOfTaskBar(window.winId());
        }
    }
    window.raise(); // before the map: mapped on top, and not restacked afterwards
    window.show();
    window.activateWindow();
}

} // namespace runtime
