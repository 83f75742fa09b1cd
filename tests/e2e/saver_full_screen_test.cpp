// The full-screen run as the user meets it: what ends it and what does not, and the password check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"

namespace vek::e2e {
namespace {

using SaverFullScreen = SaverTest;

// Still running after the system has had time to deliver whatever was sent (it ends in well under this).
bool StaysRunning(Program& saver) {
    return !saver.WaitForExit(1500ms).has_value();
}

TEST_F(SaverFullScreen, IdleAndClicksKeepItRunningAOnePixelMoveEndsIt) {
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(StaysRunning(saver)) << "the move the system sends when the window appears ended it";
    BmpImage screen = CaptureScreen();
    SaveScreenshot("saver_full_screen");
    for (POINT p : {POINT{0, 0}, POINT{400, 300}, POINT{799, 599}}) EXPECT_EQ(screen.At(p.x, p.y), Colour{});

    ClickAtCursor();
    EXPECT_TRUE(StaysRunning(saver));
    EXPECT_EQ(SendMessageW(window, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 1) << "no second saver over this one";
    EXPECT_TRUE(ScreenSaverRunning());

    MoveCursorBy(1, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
    EXPECT_FALSE(ScreenSaverRunning());
}

TEST_F(SaverFullScreen, AKeyOrAltXEndsIt) {
    for (bool withAlt : {false, true}) {
        SCOPED_TRACE(withAlt ? "Alt+X" : "X");
        Program saver(folder_, kSaverExe, L"/s");
        ASSERT_NE(StartFullScreen(saver), nullptr);
        PressKey('X', withAlt);
        EXPECT_EQ(saver.WaitForExit(), 0u);
        EXPECT_FALSE(ScreenSaverRunning());
    }
}

TEST_F(SaverFullScreen, ARefusedPasswordKeepsItRunningAnAcceptedOneEndsIt) {
    WriteDesktopValue("ScreenSaveUsePassword", "1");
    PasswordLibrary password("password.cpl", "no");
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    std::vector<std::string> calls{Narrow(WindowNumber(window))};

    PressKey('X');
    ASSERT_TRUE(WaitUntil([&] { return password.Calls().size() == 1; }));
    EXPECT_EQ(password.Calls(), calls);
    // The dialog closes under the still cursor; the move the system sends for it must not count.
    EXPECT_TRUE(WaitUntil([] { return FindWindows(L"VekPasswordStandIn").empty(); }));
    EXPECT_TRUE(StaysRunning(saver));
    EXPECT_TRUE(ScreenSaverRunning());

    password.SetControl("yes");
    MoveCursorBy(0, 1);
    EXPECT_EQ(saver.WaitForExit(), 0u);
    calls.push_back(calls.front());
    EXPECT_EQ(password.Calls(), calls);
    EXPECT_FALSE(ScreenSaverRunning());
}

TEST_F(SaverFullScreen, OneCheckAtATimeAndAnEndDuringItWaitsForTheDialog) {
    WriteDesktopValue("ScreenSaveUsePassword", "1");
    PasswordLibrary password("password.cpl", "no hold");
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    PressKey('X');
    HWND dialog = WaitForWindow(L"VekPasswordStandIn", saver.Id());
    ASSERT_NE(dialog, nullptr);

    // More triggers and a close while the dialog runs: no second dialog, and the window stays under it.
    PostMessageW(window, WM_KEYDOWN, 'Y', 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(StaysRunning(saver));
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(password.Calls().size(), 1u);

    PostMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u) << "the close decided during the dialog is carried out after it";
    EXPECT_EQ(password.Calls().size(), 1u);
}

TEST_F(SaverFullScreen, APasswordLibraryWithoutItsCheckCountsAsNone) {
    WriteDesktopValue("ScreenSaveUsePassword", "1");
    PasswordLibrary password("password_without_check.cpl", "");
    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
