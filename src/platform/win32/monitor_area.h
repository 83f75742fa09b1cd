#pragma once
// The monitor a window is on, for windows that show or fit themselves on that monitor rather than on
// the primary screen. Where the system cannot tell (no monitor to ask), the primary screen stands in.
#include <windows.h>

namespace vek::win32 {

// The work area (the monitor less its task bars) of the monitor `window` is on, or is nearest to.
RECT WorkAreaOfMonitor(HWND window);

// The whole rectangle of the monitor `window` is on; the primary's when it is on none.
RECT RectangleOfMonitor(HWND window);

}  // namespace vek::win32
