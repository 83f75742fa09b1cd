// The screen saver started the ways the system starts it: which window each switch brings up, the
// quick ends, the single-instance marker and the password change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"

namespace vek::e2e {
namespace {

using SaverStartUp = SaverTest;

// A key message ends each run, so the screen saver flag must be down again before the next switch
// is tried. The dash with a capital S is left out on purpose of the list: the next test expects
// "-S" to end at once without a window.
TEST_F(SaverStartUp, FullScreenSwitchesShowTheTopmostWindowOverTheWholeScreen) {
    for (const wchar_t* args : {L"/s", L"-s", L"/S"}) {
        SCOPED_TRACE(Narrow(args));
        Program saver(folder_, kSaverExe, args);
        HWND window = StartFullScreen(saver);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowText(window), kFullScreenClass);
        RECT rect{};
        GetWindowRect(window, &rect);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_EQ(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
        LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
        EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
        EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "a tool window has no task-bar entry";
        EXPECT_EQ(GetParent(window), nullptr);
        PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_EQ(saver.WaitForExit(), 0u);
        EXPECT_FALSE(ScreenSaverRunning());
    }
}

// The exit code tells two kinds of refusal apart: 0 for a switch the saver does not act on, and 1
// for /p or /a whose window number is absent, malformed or unusable.
TEST_F(SaverStartUp, UnknownSwitchesAndBadWindowNumbersEndAtOnceWithoutAWindow) {
    PreviewHost gone;
    // The number is taken while the window still exists and the window is destroyed afterwards,
    // which gives a well-formed number that names no window.
    std::wstring goneNumber = WindowNumber(gone.hwnd());
    gone.Destroy();
    PreviewHost hidden;
    ShowWindow(hidden.hwnd(), SW_HIDE);
    struct Case {
        std::wstring args;
        DWORD exitCode;
    };
    std::vector<Case> cases = {
        {L"-S", 0},
        {L"/C", 0},
        {L"/x", 0},
        {L"/p 0", 1},
        {L"/p 12ab", 1},
        {L"/p -5", 1},
        {L"/p", 1},
        {L"/p " + goneNumber, 1},
        {L"/p " + WindowNumber(GetDesktopWindow()), 1},
        {L"/p " + WindowNumber(hidden.hwnd()), 1},
        {L"/p 99999999999", 1},
        {L"/a", 1},
    };
    // GetShellWindow returns null where no shell window is registered, so this case joins the list
    // only when there is one to refuse.
    if (HWND shell = GetShellWindow()) cases.push_back({L"/p " + WindowNumber(shell), 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.args));
        Program saver(folder_, kSaverExe, c.args);
        EXPECT_EQ(saver.WaitForExit(), c.exitCode);
        EXPECT_TRUE(FindWindows(kFullScreenClass, saver.Id()).empty());
    }
}

// Each pass pairs one spelling of the switch with one kind of host, then destroys the host and
// expects the saver to end by itself, with no message posted to it.
TEST_F(SaverStartUp, APreviewIsADisabledChildOfItsHostAndEndsWithIt) {
    // The second host is a child window, as the display control panel's is.
    for (const wchar_t* option : {L"/p ", L"-p "}) {
        SCOPED_TRACE(Narrow(option));
        PreviewHost host(option[0] == L'-');
        Program saver(folder_, kSaverExe, option + WindowNumber(host.hwnd()));
        HWND preview = nullptr;
        // The lambda stores the handle as it polls, so preview is set once the wait succeeds.
        // FindWindowExW searches only the direct children of the host.
        ASSERT_TRUE(
            WaitUntil([&] { return (preview = FindWindowExW(host.hwnd(), nullptr, L"TDesktopForm", nullptr)); }));
        EXPECT_EQ(WindowText(preview), kFullScreenClass);
        EXPECT_EQ(GetParent(preview), host.hwnd());
        EXPECT_FALSE(IsWindowEnabled(preview));
        RECT rect{};
        GetWindowRect(preview, &rect);
        RECT hostRect{};
        GetWindowRect(host.hwnd(), &hostRect);
        // Both rectangles are in screen coordinates, so equal corners mean that the preview starts
        // at the very corner of its host, whatever the host's own size.
        EXPECT_EQ(rect.left, hostRect.left);
        EXPECT_EQ(rect.top, hostRect.top);
        EXPECT_EQ(rect.right - rect.left, 152);
        EXPECT_EQ(rect.bottom - rect.top, 112);
        EXPECT_FALSE(ScreenSaverRunning()) << "only the full-screen run says a screen saver runs";

        // While the preview runs, a full-screen start ends at once.
        Program second(folder_, kSaverExe, L"/s");
        EXPECT_EQ(second.WaitForExit(), 0u);

        host.Destroy();
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
    // The preview has let go of the single-instance marker.
    Program next(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(next);
    PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(next.WaitForExit(), 0u);
}

// The recorded calls are compared in order: the first carries the number of the running saver's
// window as owner, the second carries 0 because 1234 names no window. Both runs end with 0
// although a full-screen saver is already there, so the single-instance rule does not apply to /a.
TEST_F(SaverStartUp, ThePasswordChangeReachesTheSystemEvenWhileTheSaverRuns) {
    PasswordChangeLibrary mpr;
    Program running(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(running);
    Program owned(folder_, kSaverExe, L"/a " + WindowNumber(window));
    EXPECT_EQ(owned.WaitForExit(), 0u);
    // An owner that is no window becomes none.
    Program unowned(folder_, kSaverExe, L"/a 1234");
    EXPECT_EQ(unowned.WaitForExit(), 0u);
    EXPECT_EQ(mpr.Calls(),
              (std::vector<std::string>{"SCRSAVE " + Narrow(WindowNumber(window)) + " 0 0", "SCRSAVE 0 0 0"}));
    // The password runs must leave the first saver alone, and only the key message below ends it.
    EXPECT_TRUE(running.Running());
    PostMessageW(window, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(running.WaitForExit(), 0u);
}

// The flag is raised once, before both passes, and read only after the second, so the test shows
// that it ends up cleared but not by which pass.
TEST_F(SaverStartUp, WithoutTheChangersDataItSaysSoAndEnds) {
    RemoveIni();
    SetScreenSaverRunning(true);  // left behind by a run that did not end well
    for (const wchar_t* args : {L"/s", L"/p "}) {
        SCOPED_TRACE(Narrow(args));
        PreviewHost host;
        std::wstring command = args;
        // Only the preview needs a window number. It gets a live, visible host, so that the
        // missing data, and not a refused window, is what ends the run.
        if (command == L"/p ") command += WindowNumber(host.hwnd());
        Program saver(folder_, kSaverExe, command);
        auto box = WaitForMessageBox(saver.Id());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, L"Vekチェンジャーのデータがありません。終了します。");
        if (command == L"/s") SaveScreenshot("saver_no_data");
        PressButton(box->window, IDOK);
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
    EXPECT_FALSE(ScreenSaverRunning());
}

}  // namespace
}  // namespace vek::e2e
