#include "shell/win32/about_box.h"

#include "resources/about_box_ids.h"
#include "resources/vek_chan_resources.h"

namespace vek::win32 {

AboutBox::AboutBox(HWND owner, MessageLoop& loop) {
    DeferModeless(L"TAboutBox", IDD_ABOUT_BOX, owner, loop);
}

void AboutBox::Open() {
    View();
    ShowModal();
}

// The pictures are drawn at their controls' sizes, which follow the dialog's font and so its DPI.
void AboutBox::FormCreate() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RECT place{};
    GetClientRect(Item(IDC_PROGRAMICON), &place);
    picture_.reset(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_VEK_CHAN), IMAGE_ICON, place.right, place.bottom, LR_DEFAULTCOLOR)));
    SendMessageW(Item(IDC_PROGRAMICON), STM_SETICON, reinterpret_cast<WPARAM>(picture_.get()), 0);
    GetClientRect(Item(IDC_LOGO), &place);
    logo_.reset(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_ABOUT_LOGO), IMAGE_BITMAP, place.right, place.bottom, 0)));
    SendMessageW(Item(IDC_LOGO), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_.get()));
}

void AboutBox::OKButtonClick() {
    EndModal(IDOK);
}

INT_PTR AboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FormCreate();
            return FALSE;  // no focus yet: setting it would activate the hidden dialog
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                OKButtonClick();
                return TRUE;
            }
            break;
    }
    return FALSE;
}

}  // namespace vek::win32
