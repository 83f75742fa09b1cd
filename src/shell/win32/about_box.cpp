#include "shell/win32/about_box.h"

#include "resources/about_box_ids.h"
#include "resources/vek_chan_resources.h"

namespace vek::win32 {
namespace {

// Posted at a DPI change, so the pictures are loaded again once the default handling has scaled the
// controls they fill.
constexpr UINT kLoadPicturesMessage = WM_APP + 1;

}  // namespace

AboutBox::AboutBox(HWND owner, MessageLoop& loop) {
    DeferModeless(L"TAboutBox", IDD_ABOUT_BOX, owner, loop);
}

void AboutBox::Open() {
    View();
    ShowModal();
}

void AboutBox::FormCreate() {
    LoadPictures();
}

// The pictures are drawn at their controls' sizes, which follow the dialog's font and so its DPI. The
// controls take the new ones before the old ones go.
void AboutBox::LoadPictures() {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RECT place{};
    GetClientRect(Item(IDC_PROGRAMICON), &place);
    UniqueHicon picture(static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDI_VEK_CHAN), IMAGE_ICON, place.right, place.bottom, LR_DEFAULTCOLOR)));
    SendMessageW(Item(IDC_PROGRAMICON), STM_SETICON, reinterpret_cast<WPARAM>(picture.get()), 0);
    picture_ = std::move(picture);
    GetClientRect(Item(IDC_LOGO), &place);
    UniqueHbitmap logo(static_cast<HBITMAP>(
        LoadImageW(instance, MAKEINTRESOURCEW(IDB_ABOUT_LOGO), IMAGE_BITMAP, place.right, place.bottom, 0)));
    SendMessageW(Item(IDC_LOGO), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo.get()));
    logo_ = std::move(logo);
}

void AboutBox::OKButtonClick() {
    EndModal(IDOK);
}

INT_PTR AboutBox::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FormCreate();
            return FALSE;  // no focus yet: setting it would activate the hidden dialog
        case WM_DPICHANGED:
            PostMessageW(hwnd(), kLoadPicturesMessage, 0, 0);
            return FALSE;  // the default handling moves and scales the window
        case kLoadPicturesMessage:
            LoadPictures();
            return TRUE;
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
