#pragma once
// The screen's DPI of the prefix ("LogPixels"), which programs read as they start; a fresh prefix has
// none (96). The old value comes back when the object goes.
#include <windows.h>

#include <optional>

namespace vek::e2e {

class ScreenDpi {
public:
    explicit ScreenDpi(DWORD dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

private:
    std::optional<DWORD> old_;
};

// Sends `window` the WM_DPICHANGED of a move to a screen of `dpi`, as the system sends it: the
// rectangle it suggests lies in the window's own process. Wine changes no DPI while a program runs.
void SendDpiChanged(HWND window, UINT dpi, const RECT& suggested);

// The screen's size in pixels, changed as the display settings change it (the rig's virtual desktop
// grows or shrinks with it), until the work area has followed; the old size comes back when the object
// goes.
class ScreenSize {
public:
    ScreenSize(int width, int height);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

private:
    int oldWidth_, oldHeight_;
};

// The work area of the primary monitor, as a program started now sees it: the screen above the task bar.
RECT WorkArea();

}  // namespace vek::e2e
