#include "platform/win32/message_loop.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/error_box.h"

namespace vek::win32 {
namespace {

// Ctrl+Tab and Ctrl+Shift+Tab in a dialog with pages go to its next and previous page, round, as in
// the system's property sheets: the tab control selects it as a click on its tab does. False for any
// other message, and in a dialog without pages.
bool StepPage(HWND dialog, const MSG& message) {
    if (message.message != WM_KEYDOWN || message.wParam != VK_TAB || GetKeyState(VK_CONTROL) >= 0) return false;
    HWND tabs = FindWindowExW(dialog, nullptr, WC_TABCONTROLW, nullptr);
    if (!tabs || !IsWindowEnabled(tabs)) return false;
    const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
    if (count < 2) return false;
    const int step = GetKeyState(VK_SHIFT) < 0 ? count - 1 : 1;
    const int page = (static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) + step) % count;
    SendMessageW(tabs, TCM_SETCURFOCUS, page, 0);
    // The focus left on a control of the page that went moves to the tabs.
    HWND focus = GetFocus();
    if (!focus || !IsWindowVisible(focus)) SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(tabs), TRUE);
    return true;
}

}  // namespace

void MessageLoop::AddDialog(HWND dialog) {
    if (std::find(dialogs_.begin(), dialogs_.end(), dialog) == dialogs_.end()) dialogs_.push_back(dialog);
}

void MessageLoop::RemoveDialog(HWND dialog) {
    dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), dialog), dialogs_.end());
}

void MessageLoop::Run() {
    MSG message;
    while (HandleAll(message, nullptr)) {
    }
}

bool MessageLoop::RunUntil(const std::function<bool()>& done) {
    MSG message;
    while (!done()) {
        if (!HandleAll(message, done)) {
            // The exit code travels on: PostQuitMessage(3) arrives here as wParam 3 and is posted
            // again as 3.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
    }
    return true;
}

// The messages waiting, then the idle hook and the wait for more; false when WM_QUIT came.
bool MessageLoop::HandleAll(MSG& message, const std::function<bool()>& done) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) return false;
        Handle(message);
        if (done && done()) return true;
    }
    if (idleHook_) GuardCallback(nullptr, [&] { idleHook_(); });
    // The idle hook may itself have fulfilled done, so it is asked again; otherwise WaitMessage
    // could sleep until some unrelated message arrived.
    if (!(done && done())) WaitMessage();
    return true;
}

void MessageLoop::Handle(MSG& message) {
    for (HWND dialog : dialogs_) {
        bool mine = message.hwnd == dialog || IsChild(dialog, message.hwnd);
        if (mine && (StepPage(dialog, message) || IsDialogMessageW(dialog, &message))) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace vek::win32
