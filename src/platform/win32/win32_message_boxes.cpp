/*
 * Shows a modal message box over the window the user is in and turns the pressed button into a
 * MessageAnswer. Show builds the style bits from the kind and buttons, then blocks in
 * MessageBoxIndirectW. The help and relabel callbacks run on the calling thread during that call,
 * so thread-local variables set just before it carry their state.
 */
#include "platform/win32/win32_message_boxes.h"

#include "platform/win32/wide_text.h"

namespace vek::win32 {

namespace {

// The help of the box being shown: the help callback gets no context pointer of its own.
thread_local const Win32MessageBoxes::HelpOpener* currentHelp = nullptr;

// The help goes to the box's owner: a window the box owned would go with the box.
void CALLBACK OpenHelp(LPHELPINFO info) {
    // Calling an empty std::function would throw inside a system callback, so the press is ignored
    // instead.
    if (!currentHelp || !*currentHelp) return;
    // The handle can be a control in the box, so climb to the top-level window before asking for
    // its owner.
    HWND box = GetAncestor(static_cast<HWND>(info->hItemHandle), GA_ROOT);
    (*currentHelp)(GetWindow(box, GW_OWNER), static_cast<int>(info->dwContextId));
}

// MessageBox has no Yes + Cancel pair: show OK + Cancel and relabel OK as it comes up.
thread_local HHOOK relabelHook = nullptr;

LRESULT CALLBACK RelabelOkAsYes(int code, WPARAM wParam, LPARAM lParam) {
    // The first window activated after the hook is set is taken for the box; its buttons exist by
    // then. Unhooking at once keeps later windows from being relabelled.
    if (code == HCBT_ACTIVATE) {
        SetDlgItemTextW(reinterpret_cast<HWND>(wParam), IDOK, L"はい(&Y)");
        UnhookWindowsHookEx(relabelHook);
        relabelHook = nullptr;
        // Zero lets the activation go ahead; a nonzero result would prevent it.
        return 0;
    }
    return CallNextHookEx(relabelHook, code, wParam, lParam);
}

UINT IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Information:
            return MB_ICONINFORMATION;
        case MessageKind::Warning:
            return MB_ICONWARNING;
        case MessageKind::Error:
            return MB_ICONERROR;
        case MessageKind::Question:
            return MB_ICONQUESTION;
    }
    return 0;
}

UINT ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
            return MB_OK;
        case MessageButtons::OkCancel:
        case MessageButtons::YesCancel:
            return MB_OKCANCEL;
        case MessageButtons::YesNo:
            return MB_YESNO;
        case MessageButtons::YesNoDefaultNo:
            return MB_YESNO | MB_DEFBUTTON2;
        case MessageButtons::YesNoCancel:
            return MB_YESNOCANCEL;
    }
    return MB_OK;
}

}  // namespace

// Climbs the owner chain from the active window but returns the active window itself: with a
// dialog owned by a form owned by root_, the box belongs to the dialog. A null root_ skips the
// search.
HWND Win32MessageBoxes::Owner() const {
    HWND active = GetActiveWindow();
    for (HWND window = active; root_ && window; window = GetWindow(window, GW_OWNER)) {
        if (window == root_) return active;
    }
    return owner_;
}

MessageAnswer Win32MessageBoxes::Show(MessageKind kind,
                                      const std::string& text,
                                      MessageButtons buttons,
                                      const std::string& caption,
                                      int helpContext) {
    // Named locals, because params keeps bare pointers into them until the box closes.
    std::wstring wideText = Utf8ToWide(text);
    std::wstring wideCaption = Utf8ToWide(caption.empty() ? title_ : caption);
    MSGBOXPARAMSW params{};
    params.cbSize = sizeof params;
    HWND owner = Owner();
    params.hwndOwner = owner;
    params.lpszText = wideText.c_str();
    params.lpszCaption = wideCaption.c_str();
    // With no owner to disable, MB_TASKMODAL blocks the thread's top-level windows instead.
    params.dwStyle = IconOf(kind) | ButtonsOf(buttons) | (owner ? MB_APPLMODAL : MB_TASKMODAL);
    if (helpContext != 0) {
        currentHelp = &openHelp_;
        params.dwStyle |= MB_HELP;
        params.dwContextHelpId = static_cast<DWORD_PTR>(helpContext);
        params.lpfnMsgBoxCallback = OpenHelp;
    }
    if (buttons == MessageButtons::YesCancel)
        relabelHook = SetWindowsHookExW(WH_CBT, RelabelOkAsYes, nullptr, GetCurrentThreadId());
    int answer = MessageBoxIndirectW(&params);
    // Still set when no activation came, as when the box failed to open; left in place it would
    // relabel a later window.
    if (relabelHook) {
        UnhookWindowsHookEx(relabelHook);
        relabelHook = nullptr;
    }
    switch (answer) {
        case IDOK:
            // Relabelling changes only the text, so the button still reports IDOK.
            return buttons == MessageButtons::YesCancel ? MessageAnswer::Yes : MessageAnswer::Ok;
        case IDYES:
            return MessageAnswer::Yes;
        case IDNO:
            return MessageAnswer::No;
        // Also takes in 0, the result when the box could not be shown.
        default:
            return MessageAnswer::Cancel;
    }
}

}  // namespace vek::win32
