#pragma once
// TSPWNDW, the splash: a borderless, always-on-top window in the middle of the screen that plays a
// short animation before the changer starts, and goes away as soon as it loses the activation.
#include <windows.h>

#include "platform/clock.h"
#include "platform/win32/dpi.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/window.h"
#include "shell/splash_animation.h"

namespace vek::win32 {

class SplashWindow : public Window<SplashWindow>, public SplashCanvas {
public:
    SplashWindow();
    // Goes before its owner, while the pictures it paints still exist.
    ~SplashWindow() {
        if (hwnd()) DestroyWindow(hwnd());
    }

    // ShowSplash: shows the window and plays the animation (about 2.4 s), then leaves it on screen.
    void ShowSplash(Clock& clock);

    void ShowStill() override;
    void ShowFrame(int index) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    RECT Image2Rect() const;
    void Paint(HDC dc);
    void FormDeactivate();

    // A hidden owner keeps the splash off the task bar: the application window does not exist yet.
    UniqueHwnd owner_;
    UniqueHbitmap image1_;  // the background
    UniqueHbitmap image2_;  // the still picture, which the animation draws into
    UniqueHbitmap image3_;  // the strip of frames
    bool image2Visible_ = false;
    // Sizes are written at 96 DPI; the splash is scaled to the screen's.
    UINT dpi_ = ScreenDpi();
};

}  // namespace vek::win32
