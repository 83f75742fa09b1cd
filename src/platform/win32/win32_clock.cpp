/*
 * Reads time from the system on each call and keeps no state.
 */
#include "platform/win32/win32_clock.h"

#include <windows.h>

namespace vek::win32 {

LocalTime Win32Clock::Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return LocalTime{t.wYear, t.wMonth, t.wDay, t.wDayOfWeek, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

uint32_t Win32Clock::TickCount() {
    // Wraps to 0 after 2^32 milliseconds, about 49.7 days.
    return GetTickCount();
}

void Win32Clock::Sleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

}  // namespace vek::win32
