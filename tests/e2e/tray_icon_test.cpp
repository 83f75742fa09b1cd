#include <gtest/gtest.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/driver/tray.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr wchar_t kMainCaption[] = L"Vekﾁｪﾝｼﾞｬｰ";
const std::string kSettings = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS
constexpr UINT kIconId = 1;                        // the changer's only icon
constexpr WPARAM kMenuScreenSaver = 251, kMenuNoRecord = 252, kMenuRemoveMissing = 253, kMenuContents = 254,
                 kMenuVersion = 255, kMenuQuit = 256;

// A program folder whose list holds A.BMP, B.BMP and C.BMP (centred), with A on the desktop, and a
// settings file holding only `settings`.
std::string MakeFolder(const std::wstring& name,
                       const std::vector<std::pair<std::string, std::string>>& settings = {}) {
    std::string folder = Narrow(MakeProgramFolder(name)) + "\\";
    std::string list;
    for (const char* picture : {"A.BMP", "B.BMP", "C.BMP"}) {
        WriteFileBytes(folder + picture, EncodeBmp(test::CoordinatePicture(16, 16)));
        list += folder + picture + "0\r\n";
    }
    WriteFileBytes(folder + "BMP_List.DAT", list);
    WriteDesktopValue("WallPaper", folder + "A.BMP");
    WriteDesktopValue("TileWallPaper", "0");
    RemoveIni();
    for (const auto& [key, value] : settings) WriteIni(kSettings, key, value);
    return folder;
}

// A running changer with its main window and its icons' callback window.
struct Changer {
    explicit Changer(const std::string& folder, const std::wstring& args = L"/n")
        : program(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", args),
          main(WaitForWindow(L"TMAIN", program.Id(), kMainCaption)),
          callback(WaitForChildWindow(WaitForWindow(L"VekApplication", program.Id()), L"TCallbackWindow")) {}

    bool MainShown() const { return IsWindowVisible(main) != FALSE; }
    bool IconShown() const { return TrayIconShown(callback, kIconId); }
    bool TaskBarEntryShown() const {
        for (HWND application : FindWindows(L"VekApplication", program.Id()))
            if (IsWindowVisible(application)) return true;
        return false;
    }
    // A hidden start ("/m") goes straight into the notification area. Once its forms answer, its
    // start-up loading has run, so the icon's clicks find the list. (A window shown first posts its
    // loading as it shows: a click, which the shell hands over ahead of posted messages, could come
    // before it.)
    void WaitUntilLoaded() {
        ASSERT_NE(FormWindow(program, L"TSCRN"), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IconShown(); }, 5s));
    }
    void Minimise() {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return IconShown() && !MainShown(); }, 5s));
    }
    void Close() {
        PostMessageW(main, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.WaitForExit(), 0u);
    }

    Program program;
    HWND main;
    HWND callback;
};

// A left click on the icon, the button held for at least `held`. Held for no time, the press and the
// release reach the changer one right after the other, however busy the machine is.
void LeftClick(Timeout held = 0ms) {
    PostTrayMouse(WM_LBUTTONDOWN);
    if (held > 0ms) Sleep(static_cast<DWORD>(held.count()));
    PostTrayMouse(WM_LBUTTONUP);
}

// A double click: its second press comes as the double click itself.
void LeftDoubleClick() {
    LeftClick();
    PostTrayMouse(WM_LBUTTONDBLCLK);
    PostTrayMouse(WM_LBUTTONUP);
}

bool WallpaperIs(const std::string& path) {
    return WaitUntil([&] { return ReadDesktopValue("WallPaper") == path; }, 5s);
}

class TrayIcon : public ::testing::Test {
protected:
    void TearDown() override {
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        DeleteDesktopValue("TileWallPaper");
        DeleteDesktopValue("WallPaperStyle");
    }
};

TEST_F(TrayIcon, MinimisingMovesTheChangerIntoTheTrayAndARightClickBringsItBack) {
    Changer changer(MakeFolder(L"TRAYMIN"));
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    EXPECT_FALSE(changer.IconShown()) << "the shown window takes the icon's place";
    HWND list = FormWindow(changer.program, L"TFLIST");
    ASSERT_NE(list, nullptr);
    Click(FindChild(changer.main, L"候補"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != FALSE; }, 5s));

    changer.Minimise();
    EXPECT_FALSE(changer.TaskBarEntryShown());
    EXPECT_FALSE(IsWindowVisible(list)) << "the list window closes with the minimise";
    SaveScreenshot("tray_icon");

    PostTrayMouse(WM_RBUTTONDOWN);
    PostTrayMouse(WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown() && !changer.IconShown(); }, 5s));
    EXPECT_TRUE(changer.TaskBarEntryShown());
    RECT outer{};
    GetWindowRect(changer.main, &outer);
    EXPECT_EQ(outer.right, 800) << "back in its corner";
    EXPECT_EQ(outer.top, 0);
    changer.Close();
    EXPECT_FALSE(changer.IconShown());
}

// The desktop shows A.BMP, the list's first picture, which is then the current entry: a hidden start's
// first step forward is B.
TEST_F(TrayIcon, AShortClickStepsForwardALongPressBackAndADoubleClickTwiceForward) {
    std::string folder = MakeFolder(L"TRAYCLICK");
    Changer changer(folder, L"/m");
    changer.WaitUntilLoaded();
    LeftClick();
    EXPECT_TRUE(WallpaperIs(folder + "B.BMP"));
    LeftClick(700ms);
    EXPECT_TRUE(WallpaperIs(folder + "A.BMP"));
    // The double click's release is timed from its own press, not from the first one, which lies more
    // than the 300 ms of a short click back.
    LeftClick();
    EXPECT_TRUE(WallpaperIs(folder + "B.BMP"));
    Sleep(350);
    PostTrayMouse(WM_LBUTTONDBLCLK);
    PostTrayMouse(WM_LBUTTONUP);
    EXPECT_TRUE(WallpaperIs(folder + "C.BMP"));
    PostTrayMouse(WM_MBUTTONDOWN);
    PostTrayMouse(WM_MBUTTONUP);
    // A right click after it: once the window is back, the middle button has been handled too.
    PostTrayMouse(WM_RBUTTONDOWN);
    PostTrayMouse(WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }, 5s));
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "C.BMP") << "the middle button does nothing";
    changer.Close();
}

TEST_F(TrayIcon, ADoubleClickKeepsRandomOrder) {
    Changer changer(MakeFolder(L"TRAYRANDOM", {{"S_F_Flag", "1"}}), L"/m");
    changer.WaitUntilLoaded();
    LeftDoubleClick();
    // The right click after it brings the window back once the double click has been handled.
    PostTrayMouse(WM_RBUTTONDOWN);
    PostTrayMouse(WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }, 5s));
    // "次" alone, full height: "前" neither shows nor paints over it when it is drawn again.
    HWND previous = FindChild(changer.main, L"前");
    HWND next = FindChild(changer.main, L"次");
    ASSERT_TRUE(previous && next);
    RedrawWindow(previous, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_FALSE(IsWindowVisible(previous));
    RECT nextRect{}, candidates{};
    GetWindowRect(next, &nextRect);
    GetWindowRect(FindChild(changer.main, L"候補"), &candidates);
    EXPECT_EQ(nextRect.top, candidates.top);
    EXPECT_EQ(nextRect.bottom, candidates.bottom);
    SavePaintedScreenshot("main_window_random_order", changer.main);
    changer.Close();
    std::optional<std::string> order = ReadIni(kSettings, "S_F_Flag");
    ASSERT_TRUE(order);
    EXPECT_EQ(std::stoi(*order) & 1, 1) << *order;
}

TEST_F(TrayIcon, TheIconComesBackWhenTheShellStartsAgain) {
    Changer changer(MakeFolder(L"TRAYSHELL"));
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    BroadcastTaskbarCreated();  // with the window shown, the icon stays away
    Sleep(500);
    EXPECT_FALSE(changer.IconShown());
    EXPECT_TRUE(changer.MainShown());

    changer.Minimise();
    DeleteTrayIcon(changer.callback, kIconId);
    ASSERT_FALSE(changer.IconShown());
    BroadcastTaskbarCreated();
    EXPECT_TRUE(WaitUntil([&] { return changer.IconShown(); }, 5s));
    EXPECT_FALSE(changer.MainShown());
    BroadcastTaskbarCreated();  // the icon is still there: that is no failure
    Sleep(500);
    EXPECT_TRUE(changer.IconShown());
    EXPECT_FALSE(changer.MainShown());
    changer.Close();
}

TEST_F(TrayIcon, AHiddenStartHasItsIconAndTakesItAwayWhenItEnds) {
    Changer changer(MakeFolder(L"TRAYHIDDEN"), L"/m");
    ASSERT_NE(changer.callback, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return changer.IconShown(); }, 5s));
    EXPECT_FALSE(changer.MainShown());
    EXPECT_FALSE(changer.TaskBarEntryShown());
    PostTrayMouse(WM_RBUTTONDOWN);
    PostTrayMouse(WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown() && !changer.IconShown(); }, 5s));
    changer.Minimise();
    changer.Close();
    EXPECT_FALSE(changer.IconShown());
}

TEST_F(TrayIcon, MenuItemsSwitchTheirSettings) {
    std::string folder = MakeFolder(L"TRAYMENU");
    Changer changer(folder);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    PostMessageW(changer.main, WM_COMMAND, kMenuRemoveMissing, 0);
    PostMessageW(changer.main, WM_COMMAND, kMenuNoRecord, 0);
    PostMessageW(changer.main, WM_COMMAND, kMenuContents, 0);
    std::optional<std::wstring> text = AnswerMessageBox(changer.program.Id());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(L"ヘルプを表示できません。"), std::wstring::npos);

    // The menu, opened and walked with the keyboard as a user would, to its options.
    RECT outer{};
    GetWindowRect(changer.main, &outer);
    PostMessageW(changer.main, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(changer.main),
                 MAKELPARAM(outer.left + 20, outer.top + 30));
    HWND menu = WaitForWindow(L"#32768", changer.program.Id(), std::nullopt, 5s);
    ASSERT_NE(menu, nullptr);
    for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RIGHT}) PostMessageW(menu, WM_KEYDOWN, key, 0);
    Sleep(500);
    SaveScreenshot("main_menu");
    for (HWND open : FindWindows(L"#32768", changer.program.Id())) PostMessageW(open, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND open : FindWindows(L"#32768", changer.program.Id()))
            if (IsWindowVisible(open)) return false;
        return true;
    }));

    PostMessageW(changer.main, WM_COMMAND, kMenuQuit, 0);
    EXPECT_EQ(changer.program.WaitForExit(), 0u);
    EXPECT_EQ(ReadIni(kSettings, "NoRecord"), "1");
    EXPECT_EQ(ReadIni(kSettings, "Auto_LDel"), "0") << "on by default, so the item turned it off";
    EXPECT_EQ(ReadIni(kSettings, "Auto_SS"), "0");
}

// The screen-saver switch names the saver beside the changer by its full path, or says it is missing.
TEST_F(TrayIcon, TheScreenSaverSwitchNamesTheSaverBesideTheChanger) {
    int timeout = 0;
    SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &timeout, 0);
    for (bool saverThere : {true, false}) {
        SCOPED_TRACE(saverThere);
        std::string folder = MakeFolder(L"TRAYSAVER");
        SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", nullptr, "SYSTEM.INI");
        if (!saverThere) DeleteFileA((folder + "VekSS32.SCR").c_str());
        Changer changer(folder);
        ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
        PostMessageW(changer.main, WM_COMMAND, kMenuScreenSaver, 0);
        if (!saverThere) {
            std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.program.Id());
            ASSERT_TRUE(box);
            EXPECT_NE(box->text.find(L"VekSS32.SCR"), std::wstring::npos);
            SaveScreenshot("saver_missing");
            PressButton(box->window, IDOK);
        }
        BOOL active = FALSE;
        ASSERT_TRUE(WaitUntil(
            [&] {
                SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
                return (active != FALSE) == saverThere;
            },
            5s));
        changer.Close();
        char entry[MAX_PATH] = "";
        GetPrivateProfileStringA("boot", "SCRNSAVE.EXE", "", entry, MAX_PATH, "SYSTEM.INI");
        EXPECT_EQ(entry, saverThere ? folder + "VekSS32.SCR" : "");
        EXPECT_EQ(ReadIni(kSettings, "Auto_SS"), saverThere ? "1" : "0");
    }
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, static_cast<UINT>(timeout), nullptr, SPIF_UPDATEINIFILE);
    WritePrivateProfileStringA("boot", "SCRNSAVE.EXE", nullptr, "SYSTEM.INI");
}

TEST_F(TrayIcon, TheVersionDialogTakesTheMainWindowsPlaceUntilOk) {
    Changer changer(MakeFolder(L"TRAYABOUT"));
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    PostMessageW(changer.main, WM_COMMAND, kMenuVersion, 0);
    HWND about = WaitForWindow(L"TAboutBox", changer.program.Id(), L"バージョン情報", 5s);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(about) != FALSE; }, 5s));
    EXPECT_FALSE(changer.MainShown());
    EXPECT_FALSE(changer.IconShown());
    EXPECT_NE(FindChild(about, L"Version 3.12"), nullptr);
    EXPECT_NE(FindChild(about, L"壁紙変更＆スクリーンセーバー"), nullptr);
    RECT client{};
    GetClientRect(about, &client);
    EXPECT_NEAR(client.right, 369, 40);
    EXPECT_NEAR(client.bottom, 213, 25);
    Sleep(300);
    SaveScreenshot("about_box");
    PressButton(about, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return changer.MainShown(); }, 5s));
    changer.Close();
}

// With changes every 10 seconds: the list window keeps them paused, also when the version dialog has
// come and gone meanwhile; closing the list window lets them run again.
TEST_F(TrayIcon, TheVersionDialogLeavesChangesPausedWhileTheListWindowIsOpen) {
    std::string folder = MakeFolder(L"TRAYPAUSE", {{"Auto_WP", "1"}, {"WP_Mode", "0"}, {"WP_C_TM", "10"}});
    Changer changer(folder);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    Click(FindChild(changer.main, L"候補"));
    HWND list = WaitForWindow(L"TFLIST", changer.program.Id());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != FALSE; }));
    PostMessageW(changer.main, WM_COMMAND, kMenuVersion, 0);
    HWND about = WaitForWindow(L"TAboutBox", changer.program.Id());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(about) != FALSE; }, 5s));
    PressButton(about, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }, 5s));
    Sleep(22000);  // two interval ticks
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "A.BMP");
    PostMessageW(list, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") != folder + "A.BMP"; }, 25s));
    changer.Close();
}

// Wine shows no tooltip for a cursor moved from another process, so the hint's tools are counted:
// the window and its four buttons.
TEST_F(TrayIcon, TheMainWindowAndItsButtonsCarryAHint) {
    Changer changer(MakeFolder(L"TRAYHINT"));
    ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
    std::vector<HWND> hints = FindWindows(L"tooltips_class32", changer.program.Id());
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(SendMessageW(hints.front(), TTM_GETTOOLCOUNT, 0, 0), 5);
    changer.Close();
}

TEST_F(TrayIcon, PositionPlacesTheWindowInItsCorner) {
    struct Case {
        const char* position;
        bool right, bottom;
        const char* stored;
    } cases[] = {
        {"0", false, false, "0"}, {"1", false, true, "1"}, {"2", true, false, "2"},
        {"3", true, true, "3"},   {"7", true, false, "2"},
    };
    // The corners of the work area: the desktop's task bar along the bottom stays clear.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ASSERT_LT(work.bottom, GetSystemMetrics(SM_CYSCREEN)) << "the rig's desktop has a task bar at the bottom";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Changer changer(MakeFolder(L"TRAYPOS", {{"Position", c.position}}));
        ASSERT_TRUE(WaitUntil([&] { return changer.MainShown(); }));
        RECT outer{};
        GetWindowRect(changer.main, &outer);
        EXPECT_EQ(c.right ? outer.right : outer.left, c.right ? work.right : work.left);
        EXPECT_EQ(c.bottom ? outer.bottom : outer.top, c.bottom ? work.bottom : work.top);
        changer.Close();
        EXPECT_EQ(ReadIni(kSettings, "Position"), c.stored);
    }
}

}  // namespace
}  // namespace vek::e2e
