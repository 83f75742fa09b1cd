/*
 * Creates the message-only window on demand and hands WM_TIMER ids to the callback; other messages
 * get default handling.
 */
#include "platform/win32/timer_window.h"

namespace vek::win32 {

HWND TimerWindow::Handle() {
    if (!hwnd()) Create(WindowClass{L"VekTimers"}, L"", 0, 0, 0, 0, 0, 0, HWND_MESSAGE);
    return hwnd();
}

LRESULT TimerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_TIMER) return Default(message, wParam, lParam);
    tick_(wParam);
    return 0;
}

}  // namespace vek::win32
