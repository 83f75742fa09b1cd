/*
 * Runs the changer and its screen saver as separate programs and measures their windows from
 * outside with Win32 calls. The parameterised test sets a screen size and DPI, then opens one
 * window after another, checking each against the work area and closing it before it goes on to
 * the next. The second test resizes the list window and compares its list and a button with
 * measurements taken beforehand. Both start from a folder whose single picture is already the
 * wallpaper, and both end by closing the main window and expecting exit code 0.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screen_dpi.h"
#include "e2e/driver/screenshot.h"
#include "picture/bmp_writer.h"
#include "resources/list_window_ids.h"
#include "resources/main_menu_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

struct Screen {
    int width, height;
    DWORD dpi;
};

// Names both the screenshots and the test cases, so Screen{800, 600, 144} gives "800x600_144dpi".
// googletest accepts only letters, digits and underscores in a case name, which rules out a
// separator such as "-" or a space.
std::string Name(const Screen& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" + std::to_string(s.dpi) + "dpi";
}

// Screen coordinates, frame included. If the call fails, as for a null window, the rectangle stays
// all zero.
RECT Outer(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    return outer;
}

// The window's rectangle lies inside the work area.
void ExpectInside(HWND window, const RECT& work, const char* what) {
    const RECT r = Outer(window);
    // A RECT's right and bottom lie one past its last pixel, so equality still counts as inside: a
    // window ending at 800 fits a work area ending at 800.
    EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
        << what << " at " << r.left << "," << r.top << " - " << r.right << "," << r.bottom << " in the work area "
        << work.left << "," << work.top << " - " << work.right << "," << work.bottom;
}

// A program folder whose only candidate is the desktop's wallpaper, so that a start asks nothing.
std::wstring MakeQuietFolder(const std::wstring& name) {
    const std::wstring folder = MakeProgramFolder(name);
    const std::string picture = Narrow(folder) + "\\A.BMP";
    WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(40, 30)));
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", picture + "0\r\n");
    WriteDesktopValue("WallPaper", picture);
    WriteDesktopValue("TileWallPaper", "0");
    return folder;
}

// The changer started with a plain start on a screen of each size and DPI: every window it opens lies
// inside the work area, the list window centred in it on its first showing.
class WindowFit : public testing::TestWithParam<Screen> {};

TEST_P(WindowFit, EveryWindowOpensInsideTheWorkArea) {
    const Screen screen = GetParam();
    // The size and DPI come before the work area is read and the programs start, so that all of
    // them see this case's screen. As locals die in reverse order, both objects also outlive the
    // two programs.
    ScreenSize size(screen.width, screen.height);
    ScreenDpi dpi(screen.dpi);
    const RECT work = WorkArea();
    const std::wstring folder = MakeQuietFolder(L"FIT");
    RemoveIni();

    Program changer(folder, L"Vek_Chan.exe");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    ExpectInside(main, work, "the main window");

    Click(FindChild(main, L"候補"));
    HWND list = FormWindow(changer, L"TFLIST");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != FALSE; }));
    ExpectInside(list, work, "the list window");
    const RECT r = Outer(list);
    // One pixel of tolerance absorbs the integer division: a window 301 wide at 249 in a work area
    // of 0 to 800 has its middle at (249 + 550) / 2 = 399, against 400.
    EXPECT_NEAR((r.left + r.right) / 2, (work.left + work.right) / 2, 1) << "centred";
    EXPECT_NEAR((r.top + r.bottom) / 2, (work.top + work.bottom) / 2, 1) << "centred";
    // Here the bounds are the list window's own rectangle, not the work area: no button may be cut
    // off by its window.
    for (int id : {IDC_LIST_BITBTN5, IDCANCEL, IDC_LIST_BUTTON2}) ExpectInside(GetDlgItem(list, id), r, "a button");
    SavePaintedScreenshot("window_fit_list_" + Name(screen), list);
    // The open dialog of "追加", grown by its preview pane.
    Click(GetDlgItem(list, IDC_LIST_BITBTN1));
    HWND open = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        // "#32770" is the class of every standard dialog, message boxes included, so the owner and
        // the visibility pick out the one that the list window opened.
        for (HWND dialog : FindWindows(L"#32770", changer.Id()))
            if (IsWindowVisible(dialog) && GetWindow(dialog, GW_OWNER) == list) open = dialog;
        return open != nullptr;
    }));
    Sleep(200);  // placed once its pages are laid out
    if (screen.width == 800 && screen.dpi == 144) {
        // The system's own dialog is wider than this screen at this DPI, pane or not, and keeps that
        // width: it is moved in as far as it goes.
        const RECT at = Outer(open);
        EXPECT_EQ(at.left, work.left);
        EXPECT_GE(at.top, work.top);
    } else {
        ExpectInside(open, work, "the open dialog");
    }
    SaveScreenshot("window_fit_open_dialog_" + Name(screen));
    PostMessageW(open, WM_COMMAND, IDCANCEL, 0);
    // The dialog must be gone before its owner, the list window, is told to close. That window is
    // then only expected to be hidden, not destroyed.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(open); }));
    PostMessageW(list, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }));

    Click(FindChild(main, L"Mode"));
    HWND options = FormWindow(changer, L"TMODE");
    // A form that was not found fails here as well, since IsWindowVisible is FALSE for a null
    // handle.
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(options) != FALSE; }));
    ExpectInside(options, work, "the options window");
    SavePaintedScreenshot("window_fit_options_" + Name(screen), options);
    Click(GetDlgItem(options, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));

    PostMessageW(main, WM_COMMAND, IDM_KA1, 0);
    HWND about = WaitForWindow(L"TAboutBox", changer.Id(), L"バージョン情報", 5s);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(about) != FALSE; }));
    ExpectInside(about, work, "the version dialog");
    PostMessageW(about, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);

    // The screen saver's settings, as the display control panel opens them.
    Program saver(folder, L"VekSS32.SCR");
    HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    ExpectInside(dialog, work, "the saver's settings");
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

// Each size runs at 96 DPI, which is 100 %, and at 144 DPI, which is 150 %.
INSTANTIATE_TEST_SUITE_P(
    Screens,
    WindowFit,
    testing::Values(Screen{800, 600, 96}, Screen{800, 600, 144}, Screen{1024, 768, 96}, Screen{1024, 768, 144}),
    [](const testing::TestParamInfo<Screen>& info) { return Name(info.param); });

// The list window is resizable: its lists grow and shrink with it, and the buttons keep to its edges.
TEST(ListWindowSize, TheListsGrowAndShrinkWithTheWindow) {
    const std::wstring folder = MakeQuietFolder(L"LISTSIZE");
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    Click(FindChild(main, L"候補"));
    HWND list = FormWindow(changer, L"TFLIST");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != FALSE; }));
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_THICKFRAME) << "a border the user can drag";

    HWND listBox = GetDlgItem(list, IDC_LIST_LISTBOX1);
    auto size = [](HWND w) {
        RECT r = Outer(w);
        return SIZE{r.right - r.left, r.bottom - r.top};
    };
    // Distance from the bottom right corner of the client area to the control's top left. The
    // client rectangle is mapped to screen coordinates first, as two points, to match the
    // control's. With the corner at (700, 500) and a button at (600, 460) it is 100 by 40, and
    // stays so while the button follows the corner.
    auto offsetFromCorner = [&](int id) {
        RECT window{}, control = Outer(GetDlgItem(list, id));
        GetClientRect(list, &window);
        MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&window), 2);
        return SIZE{window.right - control.left, window.bottom - control.top};
    };
    const SIZE window = size(list), box = size(listBox), ok = offsetFromCorner(IDC_LIST_BITBTN5);
    const RECT at = Outer(list);
    // Both passes count from the original measurements, so 120 enlarges the window and 0 brings it
    // back, which tests the shrinking.
    for (int grow : {120, 0}) {
        SCOPED_TRACE(grow);
        // The left edge moves out by as much as the width grows, and the top likewise by half of
        // it, so the right and bottom edges stay in place: 120 wider starts 120 further left, 60
        // taller starts 60 higher.
        SetWindowPos(list, nullptr, at.left - grow, at.top - grow / 2, window.cx + grow, window.cy + grow / 2,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // Only the width is waited for; the height and the button are read once after it.
        EXPECT_TRUE(WaitUntil([&] { return size(listBox).cx == box.cx + grow; }, 5s)) << size(listBox).cx;
        EXPECT_EQ(size(listBox).cy, box.cy + grow / 2);
        const SIZE okNow = offsetFromCorner(IDC_LIST_BITBTN5);
        EXPECT_EQ(okNow.cx, ok.cx) << "\"決定\" keeps to the bottom right corner";
        EXPECT_EQ(okNow.cy, ok.cy);
        if (grow) SavePaintedScreenshot("list_window_grown", list);
    }
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
