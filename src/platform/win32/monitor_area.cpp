/*
 * Both functions share one lookup; they differ in the rectangle they take and in the monitor
 * chosen for a window that lies on none.
 */
#include "platform/win32/monitor_area.h"

namespace vek::win32 {
namespace {

MONITORINFO MonitorInfoOf(HWND window, DWORD fallback) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromWindow(window, fallback), &info)) {
        info.rcMonitor = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        // Without this last step a failed query would leave rcWork all zero.
        if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0)) info.rcWork = info.rcMonitor;
    }
    return info;
}

}  // namespace

RECT WorkAreaOfMonitor(HWND window) {
    return MonitorInfoOf(window, MONITOR_DEFAULTTONEAREST).rcWork;
}

RECT RectangleOfMonitor(HWND window) {
    return MonitorInfoOf(window, MONITOR_DEFAULTTOPRIMARY).rcMonitor;
}

}  // namespace vek::win32
