/*
 * Carries tray icon requests to the shell and the shell's answers back to registry_. Add, Modify
 * and Delete name this hidden window as the icon's owner, so the icon's mouse messages arrive in
 * HandleMessage, which translates them and adds the cursor position. The wait after a click is a
 * timer on the same window whose id is the icon's id, so a tick tells which icon it belongs to.
 */
#include "shell/win32/tray_callback_window.h"

#include <shellapi.h>

#include <algorithm>
#include <string>

#include "platform/win32/wide_text.h"

namespace vek::win32 {
namespace {

// Messages without an entry here still reach the registry, as Other.
TrayMessage FromMouseMessage(UINT message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return TrayMessage::MouseMove;
        case WM_LBUTTONDOWN:
            return TrayMessage::LeftDown;
        case WM_LBUTTONUP:
            return TrayMessage::LeftUp;
        case WM_LBUTTONDBLCLK:
            return TrayMessage::LeftDoubleClick;
        case WM_RBUTTONDOWN:
            return TrayMessage::RightDown;
        case WM_RBUTTONUP:
            return TrayMessage::RightUp;
        case WM_MBUTTONDOWN:
            return TrayMessage::MiddleDown;
        case WM_MBUTTONUP:
            return TrayMessage::MiddleUp;
    }
    return TrayMessage::Other;
}

}  // namespace

// The number is assigned at run time, so HandleMessage compares it with an if before the switch;
// it cannot be a case label.
UINT TaskbarCreatedMessage() {
    static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    return message;
}

TrayCallbackWindow::TrayCallbackWindow(HWND parent) {
    WindowClass windowClass{L"TCallbackWindow"};
    windowClass.background = nullptr;
    // A hidden child: under Wine a top-level window costs a window of the server and of the display, and
    // even a message-only one costs at its end about as much; a child costs neither.
    Create(windowClass, L"", WS_CHILD, 0, 0, 0, 0, 0, parent);
}

bool TrayCallbackWindow::Notify(DWORD action, const NotifyIconData& data) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof record;
    record.hWnd = hwnd();
    record.uID = static_cast<UINT>(data.id);
    record.uFlags = NIF_MESSAGE | NIF_ICON;
    record.uCallbackMessage = kTrayCallbackMessage;
    record.hIcon = reinterpret_cast<HICON>(data.icon);
    // Without a tip NIF_TIP stays off, so modifying an icon with an empty tip leaves the old one
    // in place.
    if (!data.tip.empty()) {
        // The component keeps at most 62 characters, which always fit; the copy is bounded anyway.
        std::wstring tip = Utf8ToWide(data.tip);
        // One place is kept for the terminating zero, which the zeroed record already holds.
        size_t length = std::min(tip.size(), std::size(record.szTip) - 1);
        std::copy_n(tip.begin(), length, record.szTip);
        record.uFlags |= NIF_TIP;
    }
    return Shell_NotifyIconW(action, &record) != FALSE;
}

bool TrayCallbackWindow::Add(const NotifyIconData& data) {
    return Notify(NIM_ADD, data);
}

bool TrayCallbackWindow::Modify(const NotifyIconData& data) {
    return Notify(NIM_MODIFY, data);
}

// The window and the id together identify the icon, so nothing else is filled in. The result is
// ignored.
void TrayCallbackWindow::Delete(int id) {
    NOTIFYICONDATAW record{};
    record.cbSize = sizeof record;
    record.hWnd = hwnd();
    record.uID = static_cast<UINT>(id);
    Shell_NotifyIconW(NIM_DELETE, &record);
}

void TrayCallbackWindow::StartClickWait(int id, uint32_t milliseconds) {
    // Setting a timer whose id is already running replaces it, so a second call for the same icon
    // starts the wait over.
    SetTimer(hwnd(), static_cast<UINT_PTR>(id), milliseconds, nullptr);
}

void TrayCallbackWindow::CancelClickWait(int id) {
    KillTimer(hwnd(), static_cast<UINT_PTR>(id));
}

// The callback carries no coordinates, so the cursor is read when the message is handled, which
// can be slightly later than the mouse event.
void TrayCallbackWindow::ShellNotification(int id, UINT mouseMessage) {
    POINT cursor{};
    GetCursorPos(&cursor);
    registry_.Notify(id, FromMouseMessage(mouseMessage), TrayPoint{cursor.x, cursor.y});
}

LRESULT TrayCallbackWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TaskbarCreatedMessage()) {
        registry_.ShellRestarted();
        return 0;
    }
    switch (message) {
        case kTrayCallbackMessage:
            // The shell puts the icon's id in wParam and the mouse message in lParam.
            ShellNotification(static_cast<int>(wParam), static_cast<UINT>(lParam));
            return 0;
        case WM_TIMER:
            // One wait, one report.
            KillTimer(hwnd(), wParam);
            registry_.ClickWaitElapsed(static_cast<int>(wParam));
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
