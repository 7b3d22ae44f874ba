// Putting a form's window on screen: maximized, outside the task bar, with the keyboard.
#pragma once

class QWidget;
class QSize;

namespace runtime {

/// Shows `window` maximized on its screen, out of the task bar and pager, and gives it the
/// keyboard. Its normal geometry (its place when not maximized) is `normalClientSize` centred
/// on the screen's available area. The window is placed once, before it is mapped: where a
/// window manager runs, that manager maximizes it; where none runs, it is created and mapped
/// covering the available area. Nothing moves it afterwards. A window already on screen is
/// only raised and given the keyboard.
void showMaximized(QWidget &window, const QSize &normalClientSize);

} // namespace runtime
