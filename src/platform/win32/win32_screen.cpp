/*
 * Gathers the facts about the screen anew at each call: size, colour depth and palette support
 * from the screen's device context, the desktop colour from the system colours. The monitor list
 * is filled in place by an enumeration callback, which gets the vector's address through its
 * LPARAM.
 */
#include "platform/win32/win32_screen.h"

#include <windows.h>

namespace vek::win32 {
namespace {

// The programs declare themselves aware of each monitor's DPI, so these rectangles are physical pixels.
BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& monitors = *reinterpret_cast<std::vector<MonitorArea>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // Returning TRUE skips just this monitor; FALSE would end the enumeration.
    if (!GetMonitorInfoW(monitor, &info)) return TRUE;
    const RECT& r = info.rcMonitor;
    MonitorArea area{r.left, r.top, r.right - r.left, r.bottom - r.top};
    // The primary monitor goes to the front, whatever order the system reports.
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), area);
    else
        monitors.push_back(area);
    return TRUE;
}

}  // namespace

ScreenFacts Win32Screen::Facts() {
    ScreenFacts facts;
    if (HDC dc = GetDC(nullptr)) {
        facts.width = GetDeviceCaps(dc, HORZRES);
        facts.height = GetDeviceCaps(dc, VERTRES);
        // Depth is bits per plane times planes: 32 x 1 gives 32.
        facts.bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
        facts.paletteDevice = GetDeviceCaps(dc, SIZEPALETTE) != 0;
        ReleaseDC(nullptr, dc);
    } else {
        facts.width = GetSystemMetrics(SM_CXSCREEN);
        facts.height = GetSystemMetrics(SM_CYSCREEN);
    }
    COLORREF colour = GetSysColor(COLOR_BACKGROUND);
    facts.desktopColour = Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&facts.monitors));
    return facts;
}

}  // namespace vek::win32
