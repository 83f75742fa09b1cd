/*
 * Answers questions about windows by asking the system at each call, with no state kept between
 * calls. The foreground query fills a plain record step by step, so a step that fails leaves its
 * default behind, and the notification query maps the shell's codes to the program's own enum.
 */
#include "platform/win32/win32_window_finder.h"

#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

namespace vek::win32 {

// A null title matches any title, so the class name alone decides.
bool Win32WindowFinder::TopLevelWindowExists(const std::string& className) {
    return FindWindowA(className.c_str(), nullptr) != nullptr;
}

ForegroundWindow Win32WindowFinder::Foreground() {
    ForegroundWindow front;
    HWND window = GetForegroundWindow();
    // There can be no foreground window, for instance while activation changes; `present` then
    // stays false.
    if (!window) return front;
    front.present = true;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    front.ownProcess = process == GetCurrentProcessId();
    front.desktopOrShell = window == GetDesktopWindow() || window == GetShellWindow();
    // Zeroed first, so a failed call yields an empty name; a longer name is cut to 255 characters.
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    front.className = className;
    RECT rect{};
    GetWindowRect(window, &rect);
    front.window = {rect.left, rect.top, rect.right, rect.bottom};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The nearest monitor is taken, so a window lying outside every monitor still gets one.
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& m = monitor.rcMonitor;
        front.monitor = {m.left, m.top, m.right, m.bottom};
    }
    return front;
}

UserNotificationState Win32WindowFinder::NotificationState() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state))) return UserNotificationState::Unknown;
    switch (state) {
        case QUNS_NOT_PRESENT:
            return UserNotificationState::NotPresent;
        case QUNS_BUSY:
            return UserNotificationState::Busy;
        case QUNS_RUNNING_D3D_FULL_SCREEN:
            return UserNotificationState::FullScreenDirect3D;
        case QUNS_PRESENTATION_MODE:
            return UserNotificationState::Presentation;
        case QUNS_ACCEPTS_NOTIFICATIONS:
            return UserNotificationState::AcceptsNotifications;
        case QUNS_QUIET_TIME:
            return UserNotificationState::QuietTime;
        default:  // a state of a later system
            return UserNotificationState::Unknown;
    }
}

}  // namespace vek::win32
