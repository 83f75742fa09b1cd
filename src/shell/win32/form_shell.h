#pragma once
// A hidden form of the changer that has only its class, its caption and its creation hook so far:
// TFLIST (candidate list), TMODE (options), TAboutBox (version information), TSCRN (slide show).
// Each is created at start, in the fixed order, and lives for the whole run.
#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/window.h"

namespace vek::win32 {

class FormShell : public Window<FormShell> {
public:
    // `formCreate` runs during the creation, as the form's FormCreate.
    FormShell(const wchar_t* className, const std::wstring& caption, HWND owner, std::function<void()> formCreate);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<void()> formCreate_;
};

}  // namespace vek::win32
