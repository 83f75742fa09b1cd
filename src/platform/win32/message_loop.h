#pragma once
// The program's message loop. Modeless dialogs join it, so Tab, the arrow keys, Enter and Esc move
// between their controls as in any dialog; an idle hook runs whenever the queue has emptied.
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
    // One message: a modeless dialog's keyboard handling takes it, or it is translated and dispatched.
    void Handle(MSG& message);

private:
    std::vector<HWND> dialogs_;
    std::function<void()> idleHook_;
};

}  // namespace vek::win32
