#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/dpi.h"
#include "resources/main_menu_ids.h"
#include "resources/main_window_ids.h"
#include "shell/win32/application_window.h"
#include "shell/win32/main_window.h"
#include "shell/win32/tray_callback_window.h"
#include "support/changer_fakes.h"

namespace vek::win32 {
namespace {

using namespace test;

// TMAIN hosted in this process on the fakes, created hidden as at every start.
struct HostedMainWindow : FakeChanger<> {
    explicit HostedMainWindow(StartSwitch startSwitch = StartSwitch::NoSplash) : FakeChanger(startSwitch) {}

    ApplicationWindow application{app.startSwitch(), messages};
    TrayCallbackWindow tray{application.hwnd()};
    MainWindow main{app, application, tray};
};

RECT ChildRect(HWND parent, int id) {
    RECT rect{};
    HWND child = GetDlgItem(parent, id);
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// When the shown window moves to a screen of another DPI it takes the place the system suggests and
// lays its buttons out again at the new DPI; back at 96 DPI it has its pixel sizes again.
TEST(MainWindowOnWindows, DpiChangeTakesTheSuggestedPlaceAndLaysTheButtonsOutAgain) {
    HostedMainWindow host;
    HWND window = host.main.hwnd();
    ASSERT_NE(window, nullptr);
    host.main.Show();  // its buttons are made at its first showing
    const DWORD style = GetWindowLongW(window, GWL_STYLE);
    const struct {
        UINT dpi;
        SIZE client;  // as laid out for `dpi`
        RECT bitBtn1, bitBtn3, bitBtn4;
    } cases[] = {
        {144, {209, 62}, {0, 0, 68, 63}, {135, 0, 210, 32}, {135, 32, 210, 64}},
        {96, {139, 41}, {0, 0, 45, 42}, {90, 0, 140, 21}, {90, 21, 140, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        SIZE outer = OuterSizeForDpi(c.client.cx, c.client.cy, style, 0, c.dpi);
        RECT suggested{40, 30, 40 + outer.cx, 30 + outer.cy};
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi), reinterpret_cast<LPARAM>(&suggested));
        // The frame of this process stays at its own DPI, so the outer size is what is compared.
        RECT placed{};
        GetWindowRect(window, &placed);
        EXPECT_TRUE(EqualRect(&placed, &suggested));
        const RECT b1 = ChildRect(window, IDC_BITBTN1), b3 = ChildRect(window, IDC_BITBTN3),
                   b4 = ChildRect(window, IDC_BITBTN4);
        EXPECT_TRUE(EqualRect(&b1, &c.bitBtn1));
        EXPECT_TRUE(EqualRect(&b3, &c.bitBtn3));
        EXPECT_TRUE(EqualRect(&b4, &c.bitBtn4));
    }
}

// The marks of the menu's three switches follow the settings, and each item turns its setting over;
// the screen-saver switch stays off while the saver is missing beside the changer.
TEST(MainWindowOnWindows, MenuChecksFollowTheSettingsAndTheirItems) {
    HostedMainWindow host;
    MainWindow& main = host.main;
    const TSettings& settings = host.app.Settings();
    EXPECT_FALSE(main.MenuChecked(IDM_KC1));
    EXPECT_FALSE(main.MenuChecked(IDM_KM1));
    EXPECT_TRUE(main.MenuChecked(IDM_K1)) << "on by default";

    auto choose = [&](int id) { SendMessageW(main.hwnd(), WM_COMMAND, id, 0); };
    choose(IDM_KM1);
    choose(IDM_K1);
    EXPECT_TRUE(main.MenuChecked(IDM_KM1));
    EXPECT_TRUE(settings.NoRecord);
    EXPECT_FALSE(main.MenuChecked(IDM_K1));
    EXPECT_FALSE(settings.Auto_LDel);

    choose(IDM_KC1);  // no saver beside the changer
    EXPECT_FALSE(main.MenuChecked(IDM_KC1));
    EXPECT_FALSE(settings.Auto_SS);
    ASSERT_EQ(host.messages.shown.size(), 1u);
    host.files.Put(host.files.programFolder + "VekSS32.SCR", "MZ");
    choose(IDM_KC1);
    EXPECT_TRUE(main.MenuChecked(IDM_KC1));
    EXPECT_TRUE(settings.Auto_SS);
    EXPECT_TRUE(host.system.screenSaverActive);
    choose(IDM_KC1);
    EXPECT_FALSE(main.MenuChecked(IDM_KC1));
    EXPECT_FALSE(host.system.screenSaverActive);
}

bool lateEnd = false;

void CALLBACK EndTheLoopLate(HWND, UINT, UINT_PTR, DWORD) {
    lateEnd = true;
    PostQuitMessage(1);
}

// Runs the program's message loop until the main window's close ends it; false when it had not
// ended within ten seconds.
bool RunUntilTheCloseEndsTheLoop(HostedMainWindow& host) {
    lateEnd = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 10000, EndTheLoopLate);
    host.application.RunMessageLoop();
    KillTimer(nullptr, timer);
    return !lateEnd;
}

// A one-shot change never makes the main window: it changes, saves, and its close ends the program
// without one. Closing its task-bar entry before the change ends it the same way, with the close
// step's save and no change.
TEST(MainWindowOnWindows, AOneShotChangeRunsAndEndsWithoutItsWindow) {
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst);
        HostedMainWindow host(StartSwitch::QuickChange);
        host.files.Put("C:\\VEK\\BMP_List.DAT", "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.BMP1\r\n");
        host.files.Put("C:\\PICS\\A.BMP", test::SmallBmpFile());
        host.files.Put("C:\\PICS\\B.BMP", test::SmallBmpFile());
        host.registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
        EXPECT_EQ(host.main.hwnd(), nullptr);
        if (closedFirst) SendMessageW(host.application.hwnd(), WM_CLOSE, 0, 0);

        ASSERT_TRUE(RunUntilTheCloseEndsTheLoop(host));
        EXPECT_EQ(host.main.hwnd(), nullptr);
        EXPECT_EQ(FindWindowW(L"TMAIN", nullptr), nullptr);
        EXPECT_EQ(host.system.wallpaper, closedFirst ? "" : "C:\\PICS\\B.BMP");
        EXPECT_EQ(host.profile.Value("RIDIVOVU.INI", "VekChanger", "Version"), "3.10") << "saved";
    }
}

}  // namespace
}  // namespace vek::win32
