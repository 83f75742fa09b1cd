#pragma once
// Windows described by dialog templates. A template names its window class (CLASS "TFLIST"), which
// RegisterDialogClass registers with DefDlgProcW, so the window keeps the class name that tests and
// other programs look for. Dialog<T> binds the T object at WM_INITDIALOG and sends every message to
// T::HandleMessage, a short switch that calls one handler per event and returns TRUE when it handled
// the message (FALSE leaves it to the default dialog handling). Nothing escapes a message:
// exceptions end in the standard error box. The common controls are bound before a form made on
// demand (View) or a modal one makes its controls; a form made at start binds them itself when it
// makes controls of its own.
#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/win32/common_controls.h"
#include "platform/win32/error_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/window.h"

namespace vek::win32 {

// Registers the class of dialog windows named `windowClass.name` once per process.
void RegisterDialogClass(const WindowClass& windowClass);

// Throws VekError when the dialog cannot be created.
HWND CreateDialogWindow(int templateId, HWND owner, DLGPROC procedure, LPARAM self);
INT_PTR RunDialogWindow(int templateId, HWND owner, DLGPROC procedure, LPARAM self);

// While a form shows modally: every other visible, enabled top-level window of the thread is
// disabled, and enabled again when this goes.
class DisabledWindows {
public:
    explicit DisabledWindows(HWND form);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    std::vector<HWND> windows_;
};

template <typename T>
class Dialog {
public:
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    HWND hwnd() const { return hwnd_; }
    HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

    // The window of a form made by DeferModeless, made now from its template when it does not exist
    // yet (its WM_INITDIALOG runs now); that of any other form as it is.
    HWND View() {
        if (!hwnd_ && deferred_) {
            EnsureCommonControls();
            RegisterDialogClass(WindowClass{deferred_->className});
            Deferred made = *std::exchange(deferred_, std::nullopt);  // made once, never again after its end
            CreateModeless(made.templateId, made.owner, *made.loop);
        }
        return hwnd_;
    }

protected:
    Dialog() = default;
    // A modeless dialog lives as long as its wrapper; the derived part is gone by now, so the last
    // messages go to the default handling.
    ~Dialog() {
        if (!hwnd_) return;
        if (loop_) loop_->RemoveDialog(hwnd_);
        SetWindowLongPtrW(hwnd_, DWLP_USER, 0);
        DestroyWindow(hwnd_);
    }

    // A modeless dialog from template `templateId`, joining `loop` for its keyboard handling.
    // T::HandleMessage sees WM_INITDIALOG during the creation.
    void CreateModeless(int templateId, HWND owner, MessageLoop& loop) {
        loop_ = &loop;
        CreateDialogWindow(templateId, owner, &Dialog::Procedure, reinterpret_cast<LPARAM>(static_cast<T*>(this)));
        loop.AddDialog(hwnd_);
    }
    // A modeless dialog of the class `className` that View() makes when it is first wanted: a hidden
    // form that a run may never show costs no controls.
    void DeferModeless(const wchar_t* className, int templateId, HWND owner, MessageLoop& loop) {
        deferred_ = Deferred{className, templateId, owner, &loop};
    }
    // A modal dialog: runs its own loop until EndDialog, and returns EndDialog's result.
    INT_PTR RunModal(int templateId, HWND owner) {
        EnsureCommonControls();
        return RunDialogWindow(templateId, owner, &Dialog::Procedure, reinterpret_cast<LPARAM>(static_cast<T*>(this)));
    }

    // Shows a form made by CreateModeless as a modal one, the way forms that live for the whole run
    // are shown: the program's other windows are disabled and the loop runs until EndModal; then they
    // come back and the form hides. Returns EndModal's result; IDCANCEL when the form hides itself
    // (closed by the user) or the program ends meanwhile.
    INT_PTR ShowModal() {
        modalResult_.reset();
        {
            DisabledWindows others(hwnd_);
            ShowWindow(hwnd_, SW_SHOW);
            SetForegroundWindow(hwnd_);
            loop_->RunUntil([this] { return modalResult_.has_value() || !hwnd_ || !IsWindowVisible(hwnd_); });
        }
        // Hidden after the others are back, so the activation returns to one of them.
        if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
        return modalResult_.value_or(IDCANCEL);
    }
    void EndModal(INT_PTR result) { modalResult_ = result; }

    // The answer to a message whose result is a value rather than "handled".
    INT_PTR Answer(LRESULT value) {
        SetWindowLongPtrW(hwnd_, DWLP_MSGRESULT, value);
        return TRUE;
    }

private:
    static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        T* self = nullptr;
        if (message == WM_INITDIALOG) {
            self = reinterpret_cast<T*>(lParam);
            static_cast<Dialog*>(self)->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, DWLP_USER));
        }
        if (!self) return FALSE;
        if (message == WM_NCDESTROY) {
            Dialog* base = static_cast<Dialog*>(self);
            SetWindowLongPtrW(hwnd, DWLP_USER, 0);
            if (base->loop_) base->loop_->RemoveDialog(hwnd);
            base->hwnd_ = nullptr;
            return FALSE;
        }
        INT_PTR result = FALSE;
        GuardCallback(hwnd, [&] { result = self->HandleMessage(message, wParam, lParam); });
        return result;
    }

    struct Deferred {
        const wchar_t* className;
        int templateId;
        HWND owner;
        MessageLoop* loop;
    };

    HWND hwnd_ = nullptr;
    MessageLoop* loop_ = nullptr;
    std::optional<Deferred> deferred_;
    std::optional<INT_PTR> modalResult_;
};

}  // namespace vek::win32
