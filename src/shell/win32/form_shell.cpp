#include "shell/win32/form_shell.h"

namespace vek::win32 {

FormShell::FormShell(const wchar_t* className,
                     int templateId,
                     HWND owner,
                     MessageLoop& loop,
                     std::function<void()> formCreate)
    : formCreate_(std::move(formCreate)) {
    RegisterDialogClass(WindowClass{className});
    CreateModeless(templateId, owner, loop);
}

INT_PTR FormShell::HandleMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            if (formCreate_) formCreate_();
            return FALSE;  // no focus yet: setting it would activate the hidden form
        case WM_CLOSE:
            // The changer's forms are hidden when closed, never destroyed before the end.
            ShowWindow(hwnd(), SW_HIDE);
            return TRUE;
    }
    return FALSE;
}

}  // namespace vek::win32
