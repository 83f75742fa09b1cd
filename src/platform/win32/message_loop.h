#pragma once
// The program's message loop. Modeless dialogs join it, so Tab, the arrow keys, Enter and Esc move
// between their controls as in any dialog, and Ctrl+Tab between the pages of a dialog with a tab
// control; an idle hook runs whenever the queue has emptied.
#include <windows.h>

#include <functional>
#include <vector>

namespace vek::win32 {

class MessageLoop {
public:
    // A modeless dialog takes its keyboard messages from here on, until it is removed.
    void AddDialog(HWND dialog);
    void RemoveDialog(HWND dialog);

    // Runs whenever the message queue becomes empty, before the loop waits for the next message.
    void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }

    // Until WM_QUIT.
    void Run();
    // A loop inside a handler (a form shown modally): until `done` holds, checked after each message,
    // or until WM_QUIT, which is posted again so that the outer loop ends too. False after WM_QUIT.
    bool RunUntil(const std::function<bool()>& done);
    // One message: a modeless dialog's keyboard handling takes it, or it is translated and dispatched.
    void Handle(MSG& message);

private:
    // False when WM_QUIT came, which is left to the caller.
    bool HandleAll(MSG& message, const std::function<bool()>& done);

    std::vector<HWND> dialogs_;
    std::function<void()> idleHook_;
};

}  // namespace vek::win32
