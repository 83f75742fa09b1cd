#include "shell/win32/form_shell.h"

namespace vek::win32 {

FormShell::FormShell(const wchar_t* className,
                     const std::wstring& caption,
                     HWND owner,
                     std::function<void()> formCreate)
    : formCreate_(std::move(formCreate)) {
    Create(WindowClass{className}, caption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, CW_USEDEFAULT, CW_USEDEFAULT,
           CW_USEDEFAULT, CW_USEDEFAULT, owner);
}

LRESULT FormShell::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            if (formCreate_) formCreate_();
            return 0;
        case WM_CLOSE:
            // The changer's forms are hidden when closed, never destroyed before the end.
            ShowWindow(hwnd(), SW_HIDE);
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
