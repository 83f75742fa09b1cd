#pragma once
// The preview pane of the list window's open dialog: a page of its own beside the dialog's controls
// that shows a small picture of the file selected, composed by the changer's own loader.
#include <windows.h>
// after <windows.h>, which it needs
#include <commdlg.h>

#include <optional>
#include <string>

#include "base/bitmap.h"
#include "shell/list_window_rules.h"

namespace vek::win32 {

class OpenDialogPreview {
public:
    explicit OpenDialogPreview(ListWindowRules& rules) : rules_(rules) {}
    OpenDialogPreview(const OpenDialogPreview&) = delete;
    OpenDialogPreview& operator=(const OpenDialogPreview&) = delete;

    // Gives the dialog about to run the pane's template and hook; the object must outlive the dialog.
    void Attach(OPENFILENAMEW& dialog);

private:
    static UINT_PTR CALLBACK Hook(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
    void SelectionChanged(HWND page);
    void Paint(const DRAWITEMSTRUCT& item) const;

    ListWindowRules& rules_;
    std::wstring shownFile_;
    std::optional<Bitmap> picture_;
};

}  // namespace vek::win32
