#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/driver/tray.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr wchar_t kMainCaption[] = L"Vekﾁｪﾝｼﾞｬｰ";

// A program folder whose list does not hold the desktop's wallpaper, so a start says it adds it.
std::wstring MakeFolderThatAsksAtStart(const std::wstring& name) {
    std::wstring folder = MakeProgramFolder(name);
    std::string picture = Narrow(folder) + "\\A.BMP";
    WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(16, 16)));
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", picture + "0\r\n");
    RemoveIni();
    WriteDesktopValue("WallPaper", "C:\\WINDOWS\\OTHER.BMP");
    WriteDesktopValue("TileWallPaper", "0");
    return folder;
}

// Whether `window` is what the screen shows at the middle of `window`.
bool ShownOnTop(HWND window) {
    RECT outer{};
    GetWindowRect(window, &outer);
    HWND seen = WindowFromPoint({(outer.left + outer.right) / 2, (outer.top + outer.bottom) / 2});
    return seen && GetAncestor(seen, GA_ROOT) == window;
}

// What the thread of `window` has taken: its active window and the window with the keyboard.
GUITHREADINFO ThreadStateOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info;
}

HWND KeyboardFocusOf(HWND window) {
    return ThreadStateOf(window).hwndFocus;
}

// Another program, brought over the whole work area in front of everything.
class CoveringProgram {
public:
    CoveringProgram() : program_(L"C:\\windows\\system32", L"notepad.exe") {
        window_ = WaitForWindow(L"Notepad", program_.Id());
        EXPECT_NE(window_, nullptr);
        // Its window exists before it shows it, which also brings it to the front: covering is
        // done once it has finished starting.
        EXPECT_TRUE(program_.WaitForInputIdle());
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(window_) != FALSE; }));
    }
    // Puts it in front again and waits until it is there.
    bool Cover() {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        SetWindowPos(window_, HWND_TOP, work.left, work.top, work.right - work.left, work.bottom - work.top,
                     SWP_SHOWWINDOW | SWP_NOACTIVATE);
        SetForegroundWindow(window_);
        // The foreground moves at once; the program's own thread takes the activation, and last the
        // keyboard, a moment later.
        return WaitUntil(
            [&] {
                GUITHREADINFO state = ThreadStateOf(window_);
                return GetForegroundWindow() == window_ && state.hwndActive == window_ &&
                       IsChild(window_, state.hwndFocus) && ShownOnTop(window_);
            },
            5s);
    }

private:
    Program program_;
    HWND window_ = nullptr;
};

class TaskBarEntry : public ::testing::Test {
protected:
    void TearDown() override {
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        DeleteDesktopValue("TileWallPaper");
    }
};

// A plain start whose start-up box another program covers: the entry brings the box back in front
// with the keyboard, and once it is answered, the main window in the same way.
TEST_F(TaskBarEntry, BringsTheBoxOrTheMainWindowBackFromBehindAnotherProgram) {
    Program changer(MakeFolderThatAsksAtStart(L"TASKBAR"), L"Vek_Chan.exe");
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.Id());
    ASSERT_TRUE(box);
    HWND main = WaitForWindow(L"TMAIN", changer.Id(), kMainCaption);
    HWND application = WaitForWindow(L"VekApplication", changer.Id());
    ASSERT_NE(application, nullptr);
    CoveringProgram other;
    ASSERT_TRUE(other.Cover());
    EXPECT_FALSE(ShownOnTop(box->window));

    ASSERT_TRUE(ClickTaskBarEntry(application));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box->window && ShownOnTop(box->window); }, 5s))
        << "foreground: " << Narrow(ClassName(GetForegroundWindow()));
    EXPECT_TRUE(IsChild(box->window, KeyboardFocusOf(box->window)));
    SaveScreenshot("task_bar_entry_brings_the_box");
    PressButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }, 5s)) << "the answered box leaves its owner";

    ASSERT_TRUE(other.Cover());
    ASSERT_TRUE(ClickTaskBarEntry(application));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main && ShownOnTop(main); }, 5s))
        << "foreground: " << Narrow(ClassName(GetForegroundWindow()));
    HWND focus = KeyboardFocusOf(main);
    EXPECT_TRUE(focus == main || IsChild(main, focus));
    SaveScreenshot("task_bar_entry_brings_the_main_window");

    // Minimised from the entry's menu, the entry's click restores it with the main window in front.
    PostMessageW(application, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(application) && !IsWindowVisible(main); }, 5s));
    ASSERT_TRUE(ClickTaskBarEntry(application));
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application) && GetForegroundWindow() == main; }, 5s));
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
