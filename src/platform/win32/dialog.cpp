/*
 * Wraps the creation of dialog windows so that failures throw, and disables the thread's other
 * windows for as long as a DisabledWindows object lives.
 */
#include "platform/win32/dialog.h"

namespace vek::win32 {

void RegisterDialogClass(const WindowClass& windowClass) {
    // The extra window bytes hold the dialog's own data, including the DWLP_USER slot where Dialog
    // keeps its object pointer.
    RegisterWindowClass(windowClass, DefDlgProcW, DLGWINDOWEXTRA);
}

HWND CreateDialogWindow(int templateId, HWND owner, DLGPROC procedure, LPARAM self) {
    HWND created = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, procedure, self);
    if (!created) ThrowLastError("CreateDialogParam");
    return created;
}

INT_PTR RunDialogWindow(int templateId, HWND owner, DLGPROC procedure, LPARAM self) {
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner, procedure, self);
    // A dialog must not end with -1 as its result, since that would be thrown as a failure.
    if (result == -1) ThrowLastError("DialogBoxParam");
    return result;
}

namespace {

struct WindowSearch {
    HWND form;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectEnabled(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<WindowSearch*>(data);
    // Windows that are already disabled are left out, so the destructor does not enable what
    // someone else had disabled, such as an outer modal form.
    if (window != search.form && IsWindowVisible(window) && IsWindowEnabled(window)) search.found->push_back(window);
    return TRUE;
}

}  // namespace

DisabledWindows::DisabledWindows(HWND form) {
    WindowSearch search{form, &windows_};
    EnumThreadWindows(GetCurrentThreadId(), CollectEnabled, reinterpret_cast<LPARAM>(&search));
    for (HWND window : windows_) EnableWindow(window, FALSE);
}

DisabledWindows::~DisabledWindows() {
    for (HWND window : windows_) {
        // A window may have been destroyed while the form was showing.
        if (IsWindow(window)) EnableWindow(window, TRUE);
    }
}

}  // namespace vek::win32
