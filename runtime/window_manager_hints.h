// What this program asks of an X11 window manager: whether one runs, and the task-bar hint.
#pragma once

#include <QtGui/qwindowdefs.h>

namespace runtime {

/// Whether a window manager runs on the display (EWMH): the root window's
/// _NET_SUPPORTING_WM_CHECK names a window whose own _NET_SUPPORTING_WM_CHECK names itself.
/// False when the application is not on X11.
bool windowManagerRuns();

/// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER to the native window's
/// _NET_WM_STATE, to keep it out of the task bar and the pager. Call it before the window is
/// first mapped. Does nothing when the application is not on X11.
void keepOutOfTaskBar(WId window);

} // namespace runtime
