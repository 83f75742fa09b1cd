#pragma once
// TAboutBox, the version information dialog: the program's picture, the product's logo, what it does,
// its version and copyright, and an OK button that closes it. The form is created at start; its window
// is made when it is first shown (or asked for), and shown modally.
#include <windows.h>

#include "platform/win32/dialog.h"
#include "platform/win32/unique_handle.h"

namespace vek::win32 {

class AboutBox : public Dialog<AboutBox> {
public:
    AboutBox(HWND owner, MessageLoop& loop);

    // Shows the dialog modally until OK (or Esc, or its close box) ends it.
    void Open();
    // The window, made now when it does not exist yet.
    using Dialog::View;

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormCreate();
    void LoadPictures();
    void OKButtonClick();

    UniqueHicon picture_;
    UniqueHbitmap logo_;
};

}  // namespace vek::win32
