#pragma once
// The notification area as a test sees it from outside: whether an icon is there, and the mouse on
// the newest icon (Wine draws the icons inside "Shell_TrayWnd", the newest at its right end).
#include <windows.h>

namespace vek::e2e {

// NIM_MODIFY with no flags succeeds exactly when the shell shows the icon `id` of `window`.
bool TrayIconShown(HWND window, UINT id);
// Takes the icon out of the notification area, as a shell that restarts loses it.
void DeleteTrayIcon(HWND window, UINT id);
// Posts a mouse message (WM_LBUTTONDOWN, ...) to the task bar at the icon at its right end.
void PostTrayMouse(UINT message);
// Whether the task bar shows an entry for `window`.
bool HasTaskBarEntry(HWND window);
// Clicks the task-bar entry of `window` (false when it has none): the task bar then restores, minimises
// or brings `window` to the front as its own click does.
bool ClickTaskBarEntry(HWND window);
// Tells every top-level window that the shell has started again.
void BroadcastTaskbarCreated();
// The buttons that the task bar shows now (Wine's task bar makes one child window for each, and one
// for its start button).
int TaskBarButtons();

}  // namespace vek::e2e
