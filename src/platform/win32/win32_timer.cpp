/*
 * Starts and stops one window timer, recording whether SetTimer succeeded as the state Running()
 * reports.
 */
#include "platform/win32/win32_timer.h"

namespace vek::win32 {

void Win32Timer::Set(uint32_t milliseconds) {
    running_ = SetTimer(window_.Handle(), id_, milliseconds, nullptr) != 0;
}

void Win32Timer::Kill() {
    if (running_) KillTimer(window_.hwnd(), id_);
    running_ = false;
}

}  // namespace vek::win32
