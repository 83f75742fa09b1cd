#include <gtest/gtest.h>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"

namespace vek::e2e {
namespace {

// The changer starts with its main window on the desktop and ends cleanly when it is closed.
TEST(ChangerWindow, OpensMainWindowAndClosesWithExitCodeZero) {
    std::wstring folder = MakeProgramFolder(L"window");
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id(), L"Vekﾁｪﾝｼﾞｬｰ");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 139);
    EXPECT_EQ(client.bottom, 41);
    Sleep(300);  // let the window paint before the picture is taken
    SaveScreenshot("changer_main_window");
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
