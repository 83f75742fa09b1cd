/*
 * Pumps the thread's message queue, offering each message to the registered dialogs before
 * ordinary dispatch. Run and RunUntil both repeat HandleAll, which leaves WM_QUIT in the shared
 * MSG for its caller.
 */
#include "platform/win32/message_loop.h"

#include <algorithm>

#include "platform/win32/error_box.h"

namespace vek::win32 {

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
        if (mine && IsDialogMessageW(dialog, &message)) return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

}  // namespace vek::win32
