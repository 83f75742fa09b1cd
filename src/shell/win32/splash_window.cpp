#include "shell/win32/splash_window.h"

#include "resources/vek_chan_resources.h"

namespace vek::win32 {
namespace {

constexpr int kClientWidth = 252;
constexpr int kClientHeight = 153;
constexpr POINT kImage2At{32, 64};
constexpr DWORD kStyle = WS_POPUP;
constexpr DWORD kExStyle = WS_EX_TOPMOST;

HBITMAP LoadPicture(int id) {
    return static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

void Blit(HDC target, int x, int y, int width, int height, HBITMAP source, int sourceX, int sourceY) {
    if (!source) return;  // a missing picture simply shows nothing
    UniqueMemoryDc memory(CreateCompatibleDC(target));
    SelectGuard select(memory.get(), source);
    BitBlt(target, x, y, width, height, memory.get(), sourceX, sourceY, SRCCOPY);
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
    SIZE outer = OuterSize(kClientWidth, kClientHeight, kStyle, kExStyle);
    int x = (GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    WindowClass windowClass{L"TSPWNDW"};
    windowClass.background = nullptr;  // the background picture covers the client area
    Create(windowClass, L"SPWNDW", kStyle, kExStyle, x, y, outer.cx, outer.cy, owner_.get());
}

void SplashWindow::ShowSplash(Clock& clock) {
    ShowWindow(hwnd(), SW_SHOW);
    PlaySplashAnimation(*this, clock);
}

void SplashWindow::ShowStill() {
    image2Visible_ = true;
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());  // no message loop runs yet
}

void SplashWindow::ShowFrame(int index) {
    if (image2_ && image3_) {
        UniqueMemoryDc target(CreateCompatibleDC(nullptr));
        SelectGuard select(target.get(), image2_.get());
        Blit(target.get(), 0, 0, kSplashFrameSize, kSplashFrameSize, image3_.get(), kSplashFrameSize * index, 0);
    }
    RECT image2{kImage2At.x, kImage2At.y, kImage2At.x + kSplashFrameSize, kImage2At.y + kSplashFrameSize};
    InvalidateRect(hwnd(), &image2, FALSE);
    UpdateWindow(hwnd());
}

void SplashWindow::Paint(HDC dc) {
    Blit(dc, 0, 0, kClientWidth, kClientHeight, image1_.get(), 0, 0);
    if (image2Visible_) Blit(dc, kImage2At.x, kImage2At.y, kSplashFrameSize, kSplashFrameSize, image2_.get(), 0, 0);
}

// The window goes once the activation has moved on: destroying it inside its own deactivation
// re-enters the activation change and leaves the main window's activation unfinished.
void SplashWindow::FormDeactivate() {
    PostMessageW(hwnd(), WM_CLOSE, 0, 0);
}

LRESULT SplashWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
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
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
