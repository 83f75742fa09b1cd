/*
 * Keeps one full-screen popup that is hidden between viewings instead of destroyed, so it can be
 * opened again. OpenForViewing resets the input state and covers a monitor; ShowPicture turns a
 * picture into the bitmap that Paint draws from until the next one replaces it. Clicks, keys,
 * mouse movement and WM_CLOSE lead from HandleMessage to CloseViewer, which brings back the
 * cursor, stops the music and runs the restore callback.
 */
#include "shell/win32/viewer_window.h"

#include <windowsx.h>

#include <utility>

#include "platform/win32/dib_section.h"
#include "platform/win32/monitor_area.h"

namespace vek::win32 {

namespace {

// Where the cursor is, in the window's coordinates (those of its mouse messages).
POINT CursorPosition(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

// The monitor of the window the user clicked in (the list window, the options window); with one
// monitor, the screen.
RECT MonitorOfActiveWindow() {
    return RectangleOfMonitor(GetActiveWindow());
}

}  // namespace

void ViewerWindow::CreateForm(HWND owner) {
    // Stored before the callback runs, so that the callback can already ask View for the window.
    owner_ = owner;
    if (formCreate_) formCreate_();
}

HWND ViewerWindow::View() {
    // Made once: never again after the end has destroyed it.
    if (HWND owner = std::exchange(owner_, nullptr)) {
        Create(WindowClass{L"TSCRN", 0, nullptr, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}, L"SCRN",
               WS_POPUP, 0, 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), owner);
    }
    return hwnd();
}

void ViewerWindow::OpenForViewing() {
    View();
    openedForViewing_ = true;
    mouseArmed_ = false;
    pressed_ = false;
    lastCursor_ = CursorPosition(hwnd());
    picture_.reset();
    // Must come before the window is shown and activated: after that the active window would be
    // the viewer itself.
    monitor_ = MonitorOfActiveWindow();
    SetWindowPos(hwnd(), HWND_TOPMOST, monitor_.left, monitor_.top, monitor_.right - monitor_.left,
                 monitor_.bottom - monitor_.top, SWP_SHOWWINDOW);
    SetForegroundWindow(hwnd());
    SetFocus(hwnd());
    UpdateWindow(hwnd());
}

Size ViewerWindow::ScreenSize() const {
    RECT monitor = IsWindowVisible(hwnd()) ? monitor_ : MonitorOfActiveWindow();
    return {monitor.right - monitor.left, monitor.bottom - monitor.top};
}

void ViewerWindow::ShowPicture(PreviewPicture picture) {
    picture_.reset();
    palette_.reset();
    pictureSize_ = {};
    placement_ = picture.placement;
    // With no picture, or an empty one, picture_ stays null and the repaint leaves plain black.
    if (picture.picture && !picture.picture->Empty()) {
        picture_ = CreateDibSection(*picture.picture);
        palette_ = ScreenPaletteFor(WindowDc(hwnd()).get(), *picture.picture);
        pictureSize_ = {picture.picture->Width(), picture.picture->Height()};
    }
    // TRUE erases to the class's black brush first, so a small centred picture has nothing of a
    // larger one left around it.
    InvalidateRect(hwnd(), nullptr, TRUE);
    UpdateWindow(hwnd());
}

void ViewerWindow::CloseViewer() {
    // On a window already hidden the restore callback is kept for the next real closing, but the
    // steps below still run.
    if (IsWindowVisible(hwnd())) {
        ShowWindow(hwnd(), SW_HIDE);
        FormClose();
    }
    openedForViewing_ = false;
    if (cursorHidden_) {
        while (ShowCursor(TRUE) < 0) {
        }
        cursorHidden_ = false;
    }
    if (stopMusic_) stopMusic_();
    mouseArmed_ = false;
    picture_.reset();
}

void ViewerWindow::HideCursor() {
    // ShowCursor moves a counter and the cursor shows while it is 0 or more: from 1 this loop
    // calls twice, to -1, and CloseViewer's loop then needs one call to reach 0.
    while (ShowCursor(FALSE) >= 0) {
    }
    cursorHidden_ = true;
}

void ViewerWindow::ResetMouseMovement() {
    mouseArmed_ = false;
    lastCursor_ = CursorPosition(hwnd());
}

void ViewerWindow::FormClick() {
    if (openedForViewing_) CloseViewer();
}

void ViewerWindow::FormKeyDown() {
    if (openedForViewing_) CloseViewer();
}

void ViewerWindow::Image2MouseMove(POINT at) {
    if (!IsWindowVisible(hwnd())) return;
    if (at.x == lastCursor_.x && at.y == lastCursor_.y) return;  // not a movement of the user's
    lastCursor_ = at;
    // From a last position of (100, 100), a move to (100, 100) is dropped above, (101, 100) arms,
    // and (102, 100) closes.
    if (mouseArmed_) {
        CloseViewer();
    } else {
        mouseArmed_ = true;
    }
}

void ViewerWindow::FormClose() {
    // Emptied before the call, so a close from within the callback cannot run it twice.
    if (auto restore = std::exchange(restoreOnClose_, nullptr)) restore();
}

void ViewerWindow::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    if (picture_) {
        RealizedPalette realized(dc, palette_.get());
        RECT client;
        GetClientRect(hwnd(), &client);
        if (placement_ == PreviewPlacement::Tiled) {
            // One pattern fill, however small the picture.
            UniqueHbrush pattern(CreatePatternBrush(picture_.get()));
            SetBrushOrgEx(dc, 0, 0, nullptr);
            if (pattern) FillRect(dc, &client, pattern.get());
        } else {
            UniqueMemoryDc source(CreateCompatibleDC(dc));
            SelectGuard select(source.get(), picture_.get());
            // A picture 800 wide in a client area of 1920 starts at x 560; one 2000 wide starts at
            // -40 and loses 40 pixels on each side.
            BitBlt(dc, (client.right - pictureSize_.cx) / 2, (client.bottom - pictureSize_.cy) / 2, pictureSize_.cx,
                   pictureSize_.cy, source.get(), 0, 0, SRCCOPY);
        }
    }
    EndPaint(hwnd(), &paint);
}

LRESULT ViewerWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            Paint();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            pressed_ = true;
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            // A release counts only after a press seen here since opening, so letting go of a
            // button pressed in another window does not close the viewer.
            if (std::exchange(pressed_, false)) FormClick();
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            FormKeyDown();
            return 0;
        case WM_MOUSEMOVE:
            Image2MouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        case WM_CLOSE:
            // Default handling would destroy the window, and View never makes a second one.
            CloseViewer();
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
