#include "saver/win32/desktop_form.h"

#include <imm.h>
#include <windowsx.h>

#include "saver/win32/password_libraries.h"

namespace vek::win32 {
namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTickMilliseconds = 1000;
constexpr char kNoDataMessage[] = "Vekチェンジャーのデータがありません。終了します。";
// The changer writes the data folder when it first runs; until then the key reads this.
constexpr char kNoDataFolder[] = "XXX";

WindowClass FormClass(const wchar_t* name) {
    WindowClass windowClass{name};
    // Nothing is ever erased: the window paints every pixel itself.
    windowClass.background = nullptr;
    return windowClass;
}

}  // namespace

TDesktopForm::TDesktopForm(SaverPlatform& platform, HWND previewHost)
    : platform_(platform), previewHost_(previewHost), session_(previewHost == nullptr, *this) {
    if (previewHost_) {
        CreatePreview();
    } else {
        CreateFullScreen();
    }
    FormCreate();
}

void TDesktopForm::CreateFullScreen() {
    // A tool window has no task-bar entry; topmost, it covers the task bar too.
    Create(FormClass(kScreenSaverClass), kScreenSaverClass, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0,
           0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr);
    SetForegroundWindow(hwnd());
    // Keys reach the window as they are, never an input method's composition.
    ImmAssociateContext(hwnd(), nullptr);
}

void TDesktopForm::CreatePreview() {
    // Disabled, so the host keeps every mouse and keyboard input.
    ShowWindow(previewHost_, SW_SHOW);
    RECT host{};
    GetWindowRect(previewHost_, &host);
    Create(FormClass(L"TDesktopForm"), kScreenSaverClass, WS_CHILD | WS_DISABLED | WS_VISIBLE, 0, 0, 0,
           host.right - host.left, host.bottom - host.top, previewHost_);
}

void TDesktopForm::FormCreate() {
    ReadSlideShowSettings(settings_, platform_.profile);
    if (settings_.FOLDER == kNoDataFolder) {
        platform_.messages.SetOwner(hwnd());
        session_.RunModal(
            [&] { platform_.messages.Show(MessageKind::Information, kNoDataMessage, MessageButtons::Ok); });
        session_.RequestEnd();
        return;
    }
    SetTimer(hwnd(), kTimer1, kTickMilliseconds, nullptr);
    session_.Started();
    // The system and other programs read this state; the full-screen run alone sets it, and the
    // program resets it on every way out.
    if (!previewHost_) platform_.systemParameters.SetScreenSaverRunning(true);
}

void TDesktopForm::FormDestroy() {
    KillTimer(hwnd(), kTimer1);
    PostQuitMessage(0);
}

void TDesktopForm::FormPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(hwnd(), &paint);
}

void TDesktopForm::Timer1Timer() {
    // A tick during the password dialog or a message box does nothing.
    if (session_.InModalCall()) return;
    // The host may go without destroying its children first.
    if (previewHost_ && !IsWindow(previewHost_)) session_.RequestEnd();
}

void TDesktopForm::ImgDTPMouseMove(LPARAM position) {
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(hwnd(), &at);
    session_.MouseMoved(ScreenPoint{at.x, at.y});
}

LRESULT TDesktopForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            FormPaint();
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1) Timer1Timer();
            return 0;
        case WM_MOUSEMOVE:
            ImgDTPMouseMove(lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            session_.KeyPressed();
            return 0;
        case WM_SYSCOMMAND:
            // The system starts no second screen saver over this one.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 1;
            break;
        case WM_CLOSE:
            session_.RequestEnd();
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

}  // namespace vek::win32
