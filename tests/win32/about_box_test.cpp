#include "shell/win32/about_box.h"

#include <gtest/gtest.h>

#include "resources/about_box_ids.h"
#include "win32/test_windows.h"

namespace vek::win32 {
namespace {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

SIZE BitmapSize(HBITMAP picture) {
    BITMAP bitmap{};
    if (!picture || !GetObjectW(picture, sizeof bitmap, &bitmap)) return SIZE{};
    return SIZE{bitmap.bmWidth, bitmap.bmHeight};
}

// A move to a screen of another DPI scales the dialog's controls; the program's picture and the logo
// are then drawn again at their controls' new sizes.
TEST(AboutBoxOnWindows, ThePicturesFollowTheirControlsToANewDpi) {
    MessageLoop loop;
    AboutBox box(nullptr, loop);
    HWND window = box.View();
    ASSERT_NE(window, nullptr);
    HWND icon = GetDlgItem(window, IDC_PROGRAMICON), logo = GetDlgItem(window, IDC_LOGO);
    SIZE iconAt96 = ClientSize(icon), logoAt96 = ClientSize(logo);
    EXPECT_EQ(test::IconSize(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0))).cx, iconAt96.cx);

    // What the system's handling of the change does to the controls at 144 DPI.
    for (HWND control : {icon, logo}) {
        SIZE size = ClientSize(control);
        SetWindowPos(control, nullptr, 0, 0, size.cx * 3 / 2, size.cy * 3 / 2, SWP_NOMOVE | SWP_NOZORDER);
    }
    RECT place{};
    GetWindowRect(window, &place);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&place));
    Pump();
    SIZE shownIcon = test::IconSize(reinterpret_cast<HICON>(SendMessageW(icon, STM_GETICON, 0, 0)));
    SIZE shownLogo = BitmapSize(reinterpret_cast<HBITMAP>(SendMessageW(logo, STM_GETIMAGE, IMAGE_BITMAP, 0)));
    EXPECT_EQ(shownIcon.cx, iconAt96.cx * 3 / 2);
    EXPECT_EQ(shownIcon.cy, iconAt96.cy * 3 / 2);
    EXPECT_EQ(shownLogo.cx, logoAt96.cx * 3 / 2);
    EXPECT_EQ(shownLogo.cy, logoAt96.cy * 3 / 2);
}

}  // namespace
}  // namespace vek::win32
