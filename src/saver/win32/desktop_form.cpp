/*
 * Gives the slide show its real window, either over all monitors or inside a preview host. The
 * constructor creates the window and then runs the show's start, which calls back through the
 * SaverDesktopWindow overrides and so needs a valid hwnd(). Timer, mouse, key and close messages
 * go to desktop_ or its session, which answer by handing over a slide or closing the window. The
 * last slide stays in slide_, so a repaint needs no new composition.
 */
#include "saver/win32/desktop_form.h"

#include <imm.h>
#include <windowsx.h>

#include "platform/win32/bitmap_painting.h"
#include "saver/win32/password_libraries.h"

namespace vek::win32 {
namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTickMilliseconds = 1000;

WindowClass FormClass(const wchar_t* name) {
    WindowClass windowClass{name};
    // Nothing is ever erased: the window paints every pixel itself.
    windowClass.background = nullptr;
    return windowClass;
}

// The values are matched by position, so their order must follow the members of SaverServices.
// They are references into `platform`, which must outlive the form.
SaverServices ServicesOf(SaverPlatform& platform) {
    return SaverServices{platform.profile, platform.registry, platform.systemParameters,
                         platform.files,   platform.messages, platform.showMessages,
                         platform.random,  platform.clock,    platform.codePage,
                         platform.screen,  platform.ports,    platform.music,
                         platform.loader};
}

}  // namespace

// desktop_ receives *this before slide_ and notBusyCursor_ are constructed; its constructor only
// stores the reference, and Start waits for the body.
TDesktopForm::TDesktopForm(SaverPlatform& platform, HWND previewHost)
    : platform_(platform), previewHost_(previewHost), desktop_(ServicesOf(platform), *this, previewHost == nullptr) {
    if (previewHost_) {
        CreatePreview();
    } else {
        CreateFullScreen();
    }
    // Set before Start, which may already show a box.
    platform_.messages.SetOwner(hwnd());
    desktop_.Start();
}

void TDesktopForm::CreateFullScreen() {
    // A tool window has no task-bar entry; topmost, it covers the task bar too. It covers every
    // monitor, so the first input anywhere reaches it; with one the virtual screen is the screen.
    Create(FormClass(kScreenSaverClass), kScreenSaverClass, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
           GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
           GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), nullptr);
    SetForegroundWindow(hwnd());
    // Keys reach the window as they are, never an input method's composition.
    ImmAssociateContext(hwnd(), nullptr);
}

void TDesktopForm::CreatePreview() {
    // Disabled, so the host keeps every mouse and keyboard input.
    ShowWindow(previewHost_, SW_SHOW);
    // GetWindowRect gives screen coordinates, so only the size is used: a host from (100, 50) to
    // (252, 162) makes a child of 152 by 112 at its corner.
    RECT host{};
    GetWindowRect(previewHost_, &host);
    Create(FormClass(L"TDesktopForm"), kScreenSaverClass, WS_CHILD | WS_DISABLED | WS_VISIBLE, 0, 0, 0,
           host.right - host.left, host.bottom - host.top, previewHost_);
}

void TDesktopForm::FormDestroy() {
    KillTimer(hwnd(), kTimer1);
    // Ends the thread's message loop, which destroying the window alone would not do.
    PostQuitMessage(0);
}

void TDesktopForm::FormPaint() {
    PAINTSTRUCT paint;
    // BeginPaint also marks the area as painted; without it the system would keep sending
    // WM_PAINT.
    HDC dc = BeginPaint(hwnd(), &paint);
    RECT client{};
    GetClientRect(hwnd(), &client);
    if (!slide_.Empty()) {
        PaintBitmap(dc, slide_, client);
    } else {
        // Without a slide the preview shows silver, the full screen black.
        int brush = previewHost_ ? LTGRAY_BRUSH : BLACK_BRUSH;
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(brush)));
    }
    EndPaint(hwnd(), &paint);
}

void TDesktopForm::ImgDTPMouseMove(LPARAM position) {
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    // The session compares this place with the one from CursorPosition, which is in screen
    // coordinates.
    ClientToScreen(hwnd(), &at);
    desktop_.Session().MouseMoved(ScreenPoint{at.x, at.y});
}

LRESULT TDesktopForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Tells the system the background is dealt with, which avoids a flash between slides.
            return 1;
        case WM_PAINT:
            FormPaint();
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1) desktop_.Tick();
            return 0;
        case WM_MOUSEMOVE:
            ImgDTPMouseMove(lParam);
            return 0;
        case WM_KEYDOWN:
        // Alt combinations arrive here and count as a key press; they do not go on to the default
        // handling.
        case WM_SYSKEYDOWN:
            desktop_.Session().KeyPressed();
            return 0;
        // The system uses the low four bits of wParam itself, so they are masked off: 0xF142 still
        // matches SC_SCREENSAVE, 0xF140.
        case WM_SYSCOMMAND:
            // The system starts no second screen saver over this one.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 1;
            break;
        case WM_CLOSE:
            // The default handling would destroy the window at once, even under an open dialog;
            // RequestEnd waits for the modal call to return.
            desktop_.Session().RequestEnd();
            return 0;
        case WM_DESTROY:
            FormDestroy();
            return 0;
    }
    return Default(message, wParam, lParam);
}

ScreenPoint TDesktopForm::CursorPosition() {
    POINT at{};
    GetCursorPos(&at);
    return ScreenPoint{at.x, at.y};
}

// The system keeps a display count, not a flag, so each call that shows the cursor needs one that
// hides it.
void TDesktopForm::ShowCursor(bool shown) {
    ::ShowCursor(shown ? TRUE : FALSE);
}

bool TDesktopForm::PasswordRequired() {
    return ScreenSaverPasswordRequired(platform_.registry);
}

PasswordAnswer TDesktopForm::VerifyPassword() {
    return VerifyScreenSavePassword(hwnd());
}

void TDesktopForm::CloseWindow() {
    DestroyWindow(hwnd());
}

// False at full screen, where there is no host.
bool TDesktopForm::HostGone() {
    return previewHost_ && !IsWindow(previewHost_);
}

void TDesktopForm::ShowSlide(Bitmap slide) {
    slide_ = std::move(slide);
    // Without an erase the old slide stays until the new one covers it; UpdateWindow then paints
    // before this returns.
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
}

// Call with true first, then false: the first call stores the cursor that the second puts back.
void TDesktopForm::ShowBusyCursor(bool busy) {
    if (busy) {
        notBusyCursor_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else {
        SetCursor(notBusyCursor_);
    }
}

void TDesktopForm::EnterFolder(const std::string& folder) {
    SetCurrentDirectoryA(folder.c_str());
}

void TDesktopForm::StartTicks() {
    // WM_TIMER comes only when no other message waits, and missed ones do not pile up, so a slow
    // tick delays the next picture.
    SetTimer(hwnd(), kTimer1, kTickMilliseconds, nullptr);
}

}  // namespace vek::win32
