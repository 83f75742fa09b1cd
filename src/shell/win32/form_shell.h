#pragma once
// A hidden form of the changer that has only its template (class and caption) and its creation hook
// so far: TFLIST (candidate list), TMODE (options), TAboutBox (version information), TSCRN (slide
// show). Each is created at start, in the fixed order, and lives for the whole run.
#include <windows.h>

#include <functional>

#include "platform/win32/dialog.h"

namespace vek::win32 {

class FormShell : public Dialog<FormShell> {
public:
    // `className` is the template's class; `formCreate` runs during the creation, as the form's FormCreate.
    FormShell(const wchar_t* className,
              int templateId,
              HWND owner,
              MessageLoop& loop,
              std::function<void()> formCreate);

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<void()> formCreate_;
};

}  // namespace vek::win32
