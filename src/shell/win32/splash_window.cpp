/*
 * Shows a centred popup built from three bitmaps and plays an animation on it before any message
 * loop runs. ShowSplash passes the window to PlaySplashAnimation as its canvas; ShowStill and
 * ShowFrame then change what is visible and force the paint at once. Paint puts the background
 * down first and image2_ over it, and the frames are copied into image2_ itself, so a later
 * repaint shows the last one. When the window loses the activation it posts itself a close
 * message.
 */
#include "shell/win32/splash_window.h"

#include "platform/win32/dpi.h"
#include "resources/vek_chan_resources.h"

namespace vek::win32 {
namespace {

constexpr int kClientWidth = 252;
constexpr int kClientHeight = 153;
constexpr POINT kImage2At{32, 64};
// These styles go both to the size calculation and to the creation; if the two differed, the
// client area would no longer fit the background picture.
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOPMOST;

// Zero sizes without LR_DEFAULTSIZE keep the picture's own size. A failed load gives null, which
// Blit and ShowFrame check for.
HBITMAP LoadPicture(int id) {
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// Copies a `width` x `height` piece of `source` at (sourceX, sourceY) to `to` on `target`; the pictures
// are drawn at 96 DPI, so they stretch (smoothly) at other DPIs.
void Blit(HDC target, const RECT& to, HBITMAP source, int sourceX, int sourceY, int width, int height) {
    if (!source) return;  // a missing picture simply shows nothing
    // The guard is declared after the device context and so is destroyed before it.
    UniqueMemoryDc memory(CreateCompatibleDC(target));
    SelectGuard select(memory.get(), source);
    const int toWidth = to.right - to.left, toHeight = to.bottom - to.top;
    if (toWidth == width && toHeight == height) {
        BitBlt(target, to.left, to.top, width, height, memory.get(), sourceX, sourceY, SRCCOPY);
        return;
    }
    SetStretchBltMode(target, HALFTONE);
    // Windows requires the brush origin to be set again after HALFTONE is chosen, or the brush
    // pattern can be misaligned.
    SetBrushOrgEx(target, 0, 0, nullptr);
    StretchBlt(target, to.left, to.top, toWidth, toHeight, memory.get(), sourceX, sourceY, width, height, SRCCOPY);
}

}  // namespace

SplashWindow::SplashWindow()
    : owner_(CreateWindowExW(0,
                             L"STATIC",
                             L"",
                             WS_POPUP,
                             0,
                             0,
                             0,
                             0,
                             nullptr,
                             nullptr,
                             GetModuleHandleW(nullptr),
                             nullptr)),
      image1_(LoadPicture(IDB_SPLASH_BACKGROUND)),
      image2_(LoadPicture(IDB_SPLASH_STILL)),
      image3_(LoadPicture(IDB_SPLASH_FRAMES)) {
    // At 192 DPI the client area is 504 x 306. On a 1920 x 1080 screen at 96 DPI the window starts
    // at x = (1920 - 252) / 2 = 834.
    SIZE outer = OuterSizeForDpi(Scale(kClientWidth, dpi_), Scale(kClientHeight, dpi_), kStyle, kExStyle, dpi_);
    int x = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    WindowClass windowClass{L"TSPWNDW"};
    windowClass.background = nullptr;  // the background picture covers the client area
    Create(windowClass, L"SPWNDW", kStyle, kExStyle, x, y, outer.cx, outer.cy, owner_.get());
}

void SplashWindow::ShowSplash(Clock& clock) {
    // The window must be visible first, because UpdateWindow paints nothing on a hidden one.
    ShowWindow(hwnd(), SW_SHOW);
    PlaySplashAnimation(*this, clock);
}

void SplashWindow::ShowStill() {
    image2Visible_ = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());  // no message loop runs yet
}

// Copies one square of the strip over image2_: index 2 starts two frame widths from the left. The
// copy is made at the picture's own size, and Paint does the scaling. Nothing of it is visible
// until ShowStill has set image2Visible_.
void SplashWindow::ShowFrame(int index) {
    if (image2_ && image3_) {
        // This block must end before UpdateWindow: a bitmap can be selected into only one device
        // context at a time, and Paint selects image2_ into another.
        UniqueMemoryDc target(CreateCompatibleDC(nullptr));
        SelectGuard select(target.get(), image2_.get());
        Blit(target.get(), RECT{0, 0, kSplashFrameSize, kSplashFrameSize}, image3_.get(), kSplashFrameSize * index, 0,
             kSplashFrameSize, kSplashFrameSize);
    }
    RECT image2 = Image2Rect();
    InvalidateRect(hwnd(), &image2, FALSE);
    UpdateWindow(hwnd());
}

// Used for both the invalidation and the drawing, so the two cover the same pixels. At 192 DPI the
// top left corner (32, 64) becomes (64, 128).
RECT SplashWindow::Image2Rect() const {
    return Scale(RECT{kImage2At.x, kImage2At.y, kImage2At.x + kSplashFrameSize, kImage2At.y + kSplashFrameSize}, dpi_);
}

void SplashWindow::Paint(HDC dc) {
    Blit(dc, Scale(RECT{0, 0, kClientWidth, kClientHeight}, dpi_), image1_.get(), 0, 0, kClientWidth, kClientHeight);
    if (image2Visible_) Blit(dc, Image2Rect(), image2_.get(), 0, 0, kSplashFrameSize, kSplashFrameSize);
}

// The window goes once the activation has moved on: destroying it inside its own deactivation
// re-enters the activation change and leaves the main window's activation unfinished.
void SplashWindow::FormDeactivate() {
    PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased, so that it does not flash before Paint covers it.
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(hwnd(), &paint);
            Paint(dc);
            EndPaint(hwnd(), &paint);
            return 0;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) FormDeactivate();
            return 0;
        case WM_DPICHANGED:
            // The new DPI is stored before the window is resized and repainted, since Paint and
            // Image2Rect scale by it.
            dpi_ = HIWORD(wParam);
            ApplySuggestedRect(hwnd(), lParam);
            InvalidateRect(hwnd(), nullptr, FALSE);
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
