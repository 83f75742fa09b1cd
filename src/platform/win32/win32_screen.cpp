/*
 * Takes a fresh snapshot of the primary screen's size, colour depth, palette support and desktop
 * colour on each call.
 */
#include "platform/win32/win32_screen.h"

#include <windows.h>

namespace vek::win32 {

ScreenFacts Win32Screen::Facts() {
    ScreenFacts facts;
    if (HDC dc = GetDC(nullptr)) {
        facts.width = GetDeviceCaps(dc, HORZRES);
        facts.height = GetDeviceCaps(dc, VERTRES);
        // Depth may be spread over planes: 1 bit on each of 4 planes makes 4.
        facts.bitsPerPixel = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES);
        facts.paletteDevice = GetDeviceCaps(dc, SIZEPALETTE) != 0;
        ReleaseDC(nullptr, dc);
    } else {
        // Only the size is filled in without a device context.
        facts.width = GetSystemMetrics(SM_CXSCREEN);
        facts.height = GetSystemMetrics(SM_CYSCREEN);
    }
    COLORREF colour = GetSysColor(COLOR_BACKGROUND);
    facts.desktopColour = Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
    return facts;
}

}  // namespace vek::win32
