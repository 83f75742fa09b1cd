#include <gtest/gtest.h>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/driver/tray.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// The changer starts with its main window on the desktop and ends cleanly when it is closed. The
// desktop shows the list's only candidate, so the start-up loading has nothing to ask.
TEST(ChangerWindow, OpensMainWindowAndClosesWithExitCodeZero) {
    std::wstring folder = MakeProgramFolder(L"WINDOW");
    std::string picture = Narrow(folder) + "\\A.BMP";
    WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(320, 200)));
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", picture + "0\r\n");
    WriteDesktopValue("WallPaper", picture);
    WriteDesktopValue("TileWallPaper", "0");

    const int taskBarButtons = TaskBarButtons();
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id(), L"Vekﾁｪﾝｼﾞｬｰ");
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    EXPECT_TRUE(WaitUntil([&] { return TaskBarButtons() == taskBarButtons + 1; }, 5s)) << "its task-bar entry";
    RECT client{};
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 139);
    EXPECT_EQ(client.bottom, 41);
    EXPECT_FALSE(WaitForMessageBox(changer.Id(), 1s).has_value());
    SaveScreenshot("changer_main_window");
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    // Its windows went with the process, and the task bar shows nothing of it.
    EXPECT_TRUE(WaitUntil([&] { return TaskBarButtons() == taskBarButtons; }, 5s));
    SaveScreenshot("changer_main_window_closed");
}

// A box belongs to the window the user is in: the first run shows the list window and asks there,
// so the question is the list window's, which stays disabled until the box is answered.
TEST(ChangerWindow, MessageBoxesBelongToTheWindowTheUserIsIn) {
    std::wstring folder = MakeProgramFolder(L"OWNER");  // no list yet: the first run asks for pictures
    RemoveIni();
    WriteDesktopValue("WallPaper", "");
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.Id());
    ASSERT_TRUE(box);
    std::vector<HWND> list = FindWindows(L"TFLIST", changer.Id());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), list.front());
    EXPECT_FALSE(IsWindowEnabled(list.front()));
    PressButton(box->window, IDOK);
    EXPECT_TRUE(IsWindowEnabled(list.front()));
    PostMessageW(WaitForWindow(L"TMAIN", changer.Id()), WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
