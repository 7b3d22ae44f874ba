// Putting a form's window on screen: maximized, outside the task bar, with the keyboard.
#pragma once

class QWidget;
class QSize;

namespace runtime {

/// Sizes `window` to `normalClientSize` centred on its screen (its size when not maximized),
/// keeps it out of the task bar and pager, then shows it maximized and gives it the keyboard.
/// The maximized window covers the screen's available area also where no window manager runs.
void showMaximized(QWidget &window, const QSize &normalClientSize);

} // namespace runtime
