#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/dos_device.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr char kMain[] = "\x90\xDD\x92\xE8";
constexpr UINT_PTR kIntervalTimer = 2, kAlignTimer = 3, kSetTimeTimer = 4;

// The changer over a general list of A, B, C and D (centred), with D on the desktop unless told, so
// that each change shows as the desktop's wallpaper path and the first one forward is A.
class ChangeScheduling : public testing::Test {
protected:
    void SetUp() override {
        RemoveIni();
        WriteIni(kMain, "Auto_WP", "1");
        WriteIni(kMain, "S_F_Flag", "4");
    }
    void TearDown() override {
        if (changer_ && main_) PostMessageW(main_, WM_CLOSE, 0, 0);
        if (changer_) EXPECT_EQ(changer_->WaitForExit(), 0u);
    }

    void Start(const std::wstring& name, const std::wstring& args = L"/n") { StartIn(MakeProgramFolder(name), args); }
    // In a folder made before: its lists, and what else the changer left there, are kept.
    void StartIn(const std::wstring& folder, const std::wstring& args = L"/n") {
        WriteLists(folder);
        changer_ = std::make_unique<Program>(folder, L"Vek_Chan.exe", args);
        main_ = WaitForWindow(L"TMAIN", changer_->Id());
        ASSERT_NE(main_, nullptr);
        if (args != L"/m") ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
        // Answered from the message loop: the hidden start's activation steps have run by then.
        options_ = FormWindow(*changer_, L"TMODE");
        ASSERT_NE(options_, nullptr);
        EXPECT_FALSE(IsWindowVisible(options_));
    }
    // The list of names_ and the desktop's picture.
    void WriteLists(const std::wstring& folder) {
        base_ = Narrow(folder) + "\\";
        std::string list;
        for (char c : names_) {
            WriteFileBytes(Picture(c), EncodeBmp(test::CoordinatePicture(40 + c, 30)));
            list += Picture(c) + "0\r\n";
        }
        WriteFileBytes(base_ + "BMP_List.DAT", list);
        if (names_.find(desktop_) == std::string::npos)
            WriteFileBytes(Picture(desktop_), EncodeBmp(test::CoordinatePicture(30, 30)));
        WriteDesktopValue("WallPaper", Picture(desktop_));
        WriteDesktopValue("TileWallPaper", "0");
    }

    std::string Picture(char name) const { return base_ + name + ".BMP"; }
    std::string Wallpaper() const { return ReadDesktopValue("WallPaper").value_or("?"); }

    // A tick as the timer delivers it; it returns once the tick has been handled.
    void Tick(UINT_PTR timer, int times = 1) {
        for (int i = 0; i < times; ++i) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutW(options_, WM_TIMER, timer, 0, SMTO_NORMAL, 20000, &result));
        }
    }
    // Ticks one at a time until the wallpaper changes; how many it took, or -1 after `most`.
    int TicksUntilChange(int most) {
        std::string before = Wallpaper();
        for (int i = 1; i <= most; ++i) {
            Tick(kIntervalTimer);
            if (Wallpaper() != before) return i;
        }
        return -1;
    }

    void Quit() {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        EXPECT_EQ(changer_->WaitForExit(), 0u);
        changer_.reset();
    }

    std::unique_ptr<Program> changer_;
    HWND main_ = nullptr;
    HWND options_ = nullptr;
    std::string base_;
    std::string names_ = "ABCD";  // the list, in its order
    char desktop_ = 'D';          // the picture on the desktop at the start
};

TEST_F(ChangeScheduling, TheIntervalTimerChangesTheWallpaperByItself) {
    WriteIni(kMain, "WP_C_TM", "10");
    auto started = std::chrono::steady_clock::now();
    Start(L"INTERVAL");
    ASSERT_TRUE(WaitUntil([&] { return Wallpaper() == Picture('A'); }, 30s)) << Wallpaper();
    // The first tick comes after the interval, not at the start.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 9s);
}

TEST_F(ChangeScheduling, TheOtherProgramsDesktopWindowHoldsChangesBackAndRestartsTheCount) {
    WriteIni(kMain, "WP_C_TM", "100");  // ten ticks; the real timer may add one meanwhile
    Start(L"DESKTOPWINDOW");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TDesktopWindow";
    RegisterClassW(&windowClass);
    Tick(kIntervalTimer, 6);
    HWND desktop = CreateWindowW(L"TDesktopWindow", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(desktop, nullptr);
    Tick(kIntervalTimer, 30);
    EXPECT_EQ(Wallpaper(), Picture('D'));
    DestroyWindow(desktop);
    EXPECT_GE(TicksUntilChange(12), 9);  // counted from 0 again, not from 6
    EXPECT_EQ(Wallpaper(), Picture('A'));
    UnregisterClassW(L"TDesktopWindow", GetModuleHandleW(nullptr));
}

// A game or a video of another program over the whole screen, in front: no change while it runs, and
// the count starts again from 0 when it closes.
TEST_F(ChangeScheduling, AFullScreenWindowOfAnotherProgramHoldsChangesBackAndItsClosingLetsTheCountGoOn) {
    WriteIni(kMain, "WP_C_TM", "100");
    Start(L"FULLSCREEN");
    Tick(kIntervalTimer, 6);
    HWND full =
        CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, GetSystemMetrics(SM_CXSCREEN),
                        GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(full, nullptr);
    SetForegroundWindow(full);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == full; }, 5s));
    Tick(kIntervalTimer, 30);
    EXPECT_EQ(Wallpaper(), Picture('D'));
    DestroyWindow(full);
    EXPECT_GE(TicksUntilChange(12), 9);  // counted from 0 again, not from 6
    EXPECT_EQ(Wallpaper(), Picture('A'));
}

// The file that switches the fake battery's mains (tools/fake-battery), as Wine sees it through its Z:
// drive.
std::string MainsSwitchFile(const char* unixPath) {
    std::string path = std::string("Z:") + unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

int AcLineStatus() {
    SYSTEM_POWER_STATUS status{};
    return GetSystemPowerStatus(&status) ? status.ACLineStatus : -1;
}

// Unplugged with "バッテリー駆動中は変更しない" on: no change while on battery; plugged in again, the
// count starts from 0.
TEST_F(ChangeScheduling, ChangesWaitForTheMainsWhileTheComputerRunsOnBattery) {
    const char* mainsSwitch = std::getenv("VEK_MAINS_SWITCH");
    if (!mainsSwitch) {
        const char* refused = std::getenv("VEK_FAKE_BATTERY_REFUSED");
        GTEST_SKIP() << "no fake battery: "
                     << (refused ? refused : "run through tools/wine-run with VEK_FAKE_BATTERY=1 (as ctest does)");
    }
    const std::string online = MainsSwitchFile(mainsSwitch);
    ASSERT_EQ(AcLineStatus(), 0) << "the fake battery is what the system reports";
    WriteIni("VekChanger", "BatteryHold", "1");
    WriteIni(kMain, "WP_C_TM", "100");
    Start(L"BATTERY");
    Tick(kIntervalTimer, 30);
    EXPECT_EQ(Wallpaper(), Picture('D'));
    WriteFileBytes(online, "1\n");
    ASSERT_TRUE(WaitUntil([] { return AcLineStatus() == 1; }, 5s));
    EXPECT_GE(TicksUntilChange(12), 9);  // counted from 0 when the mains came back
    EXPECT_EQ(Wallpaper(), Picture('A'));
}

TEST_F(ChangeScheduling, TheScreenSaverRunningHoldsChangesBackAndTheCountStartsAfreshAfterIt) {
    WriteIni(kMain, "WP_C_TM", "100");
    Start(L"SAVERRUNNING");
    WriteIni("VekChanger", "FOLDER", base_);
    Tick(kIntervalTimer, 6);
    Program saver(Widen(base_), kSaverExe, L"/s");
    HWND screen = WaitForWindow(kFullScreenClass, saver.Id());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(WaitUntil([] { return ScreenSaverRunning(); }, 10s)) << "the run never began";
    Tick(kIntervalTimer, 30);
    EXPECT_EQ(Wallpaper(), Picture('D'));
    SaveScreenshot("changer_held_back_by_saver");
    PressKey(VK_SHIFT);
    EXPECT_EQ(saver.WaitForExit(), 0u);
    SetScreenSaverRunning(false);
    EXPECT_GE(TicksUntilChange(12), 9);  // counted from 0 again, not from 6
    EXPECT_EQ(Wallpaper(), Picture('A'));
}

TEST_F(ChangeScheduling, ABusyWatchedPortHoldsChangesBackAndTheCountGoesOnWhenItIsFree) {
    WriteIni(kMain, "WP_C_TM", "100");
    WriteIni(kMain, "CP_Check", "1");
    WriteIni(kMain, "PortSelect", "63");
    DosDevice com2("com2");
    Start(L"BUSYPORT");
    Tick(kIntervalTimer, 6);
    com2.Set(DosDevice::Busy);
    Tick(kIntervalTimer, 30);
    EXPECT_EQ(Wallpaper(), Picture('D'));
    com2.Set(DosDevice::Free);
    int ticks = TicksUntilChange(12);
    EXPECT_GE(ticks, 1);
    EXPECT_LE(ticks, 4);  // the six counted before the port was taken still count
    EXPECT_EQ(Wallpaper(), Picture('A'));
}

TEST_F(ChangeScheduling, ASetTimeOfTheCurrentMinuteChangesOnceAndTheIntervalTimerIsIdle) {
    // The changer starts in the second half of a minute, where the alignment holds the minute check
    // back, and the set time is the minute after it: the changer's own minute check then starts at
    // that minute's beginning, and its first tick comes only after the test's. Starting under load
    // may take long, so the time left for it is most of a minute.
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond < 30 || now.wSecond >= 50) Sleep(((90 - now.wSecond) % 60) * 1000);
    GetLocalTime(&now);
    const int minute = (now.wHour * 60 + now.wMinute + 1) % (24 * 60);
    WriteIni(kMain, "WP_Mode", "1");
    WriteIni(kMain, "WP_C_TM", "10");  // an interval tick that got through would change at once
    WriteIni(kMain, "Time_1", std::to_string(minute));
    WriteIni(kMain, "Time_2", std::to_string(minute));
    Start(L"SETTIME");
    Tick(kIntervalTimer, 3);  // not armed in this mode: its ticks are dropped
    EXPECT_EQ(Wallpaper(), Picture('D'));
    ASSERT_TRUE(WaitUntil(
        [&] {
            GetLocalTime(&now);
            return now.wHour * 60 + now.wMinute == minute;
        },
        70s));
    ASSERT_LT(now.wSecond, 25) << "the changer took most of a minute to start";
    Tick(kAlignTimer);
    Tick(kSetTimeTimer);
    EXPECT_EQ(Wallpaper(), Picture('A'));  // one step, though both times match
}

// As at log-on: no driver's tick and no window, only the changer's own timers. Started in the first
// half of a minute, its minute check starts at once and meets the next minute.
TEST_F(ChangeScheduling, AHiddenStartChangesAtASetTimeWithoutTheWindowEverShown) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    if (now.wSecond >= 15) Sleep((61 - now.wSecond) * 1000);
    GetLocalTime(&now);
    const int minute = (now.wHour * 60 + now.wMinute + 1) % (24 * 60);
    WriteIni(kMain, "WP_Mode", "1");
    WriteIni(kMain, "Time_1", std::to_string(minute));
    WriteIni(kMain, "Time_2", std::to_string(minute));
    Start(L"HIDDENSETTIME", L"/m");
    ASSERT_TRUE(WaitUntil([&] { return Wallpaper() != Picture('D'); }, 90s)) << "no change at the set time";
    GetLocalTime(&now);
    EXPECT_EQ(now.wHour * 60 + now.wMinute, minute);
    EXPECT_EQ(Wallpaper(), Picture('A'));  // one step, though both times match
    EXPECT_FALSE(IsWindowVisible(main_));
}

TEST_F(ChangeScheduling, HiddenStartArmsTheIntervalTimerBeforeTheWindowIsEverShown) {
    WriteIni(kMain, "WP_C_TM", "10");
    Start(L"HIDDENSTART", L"/m");
    EXPECT_FALSE(IsWindowVisible(main_));
    Tick(kIntervalTimer);
    EXPECT_EQ(Wallpaper(), Picture('A'));
}

TEST_F(ChangeScheduling, NextAndPreviousButtonsStepThroughTheListBothWays) {
    WriteIni(kMain, "Auto_WP", "0");
    Start(L"BUTTONS");
    HWND next = FindChild(main_, L"次"), previous = FindChild(main_, L"前");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    struct Step {
        HWND button;
        char expected;
    } steps[] = {{next, 'A'}, {next, 'B'}, {previous, 'A'}, {previous, 'D'}, {next, 'A'}};
    for (const Step& step : steps) {
        Click(step.button);
        EXPECT_TRUE(WaitUntil([&] { return Wallpaper() == Picture(step.expected); }, 10s))
            << step.expected << " " << Wallpaper();
    }
    SaveScreenshot("changer_after_next_and_previous");
}

// A plain start, as a double click makes it, on the list's first picture: "次" steps on from it.
TEST_F(ChangeScheduling, NextStepsOnFromTheDesktopsPictureAfterAPlainStart) {
    WriteIni(kMain, "Auto_WP", "0");
    desktop_ = 'A';
    Start(L"NEXTFROMDESKTOP", L"");
    Click(FindChild(main_, L"次"));
    EXPECT_TRUE(WaitUntil([&] { return Wallpaper() == Picture('B'); }, 10s)) << Wallpaper();
}

// The keys pressed on the rig's display, as the user presses them: the X server's events reach Wine's
// hot keys as they reach any program. Wine starts the Unix tool as a process of its own, without a
// handle to wait on: the wallpaper's change is what is waited for.
void PressOnDisplay(const std::wstring& keys) {
    Program xdotool(L"Z:\\usr\\bin", L"xdotool", L"key " + keys, L"C:\\");
}

TEST_F(ChangeScheduling, TheHotKeysStepForwardAndBackFromAnywhere) {
    WriteIni(kMain, "Auto_WP", "0");
    WriteIni("VekChanger", "HotKeys", "1");
    Start(L"HOTKEYS");
    struct Step {
        const wchar_t* keys;
        char expected;
    } steps[] = {{L"ctrl+alt+Right", 'A'}, {L"ctrl+alt+Right", 'B'}, {L"ctrl+alt+Left", 'A'}, {L"ctrl+alt+Left", 'D'}};
    for (const Step& step : steps) {
        PressOnDisplay(step.keys);
        EXPECT_TRUE(WaitUntil([&] { return Wallpaper() == Picture(step.expected); }, 10s))
            << step.expected << " " << Wallpaper();
    }
}

// Ctrl+Alt+→ taken by this program first: the changer says so once, naming it, takes Ctrl+Alt+←, and
// keeps the choice for the next start.
TEST_F(ChangeScheduling, AHotKeyAnotherProgramHoldsIsSaidByNameAndTheChoiceStays) {
    WriteIni(kMain, "Auto_WP", "0");
    WriteIni("VekChanger", "HotKeys", "1");
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, VK_RIGHT));
    const std::wstring folder = MakeProgramFolder(L"HOTKEYHELD");
    WriteLists(folder);
    changer_ = std::make_unique<Program>(folder, L"Vek_Chan.exe", L"/n");
    std::optional<std::wstring> said = AnswerMessageBox(changer_->Id());
    ASSERT_TRUE(said.has_value());
    EXPECT_NE(said->find(L"Ctrl+Alt+→"), std::wstring::npos) << Narrow(*said);
    main_ = WaitForWindow(L"TMAIN", changer_->Id());
    ASSERT_NE(main_, nullptr);
    EXPECT_FALSE(RegisterHotKey(nullptr, 2, MOD_CONTROL | MOD_ALT, VK_LEFT)) << "the changer holds the other key";
    Quit();
    UnregisterHotKey(nullptr, 1);
    EXPECT_EQ(ReadIni("VekChanger", "HotKeys"), "1");
}

// The shuffled round, stepped by "次": five pictures each once before any repeats, also when the
// changer quits and starts again in the middle of a round.
TEST_F(ChangeScheduling, TheShuffledRoundShowsEveryPictureOnceBeforeAnyRepeatsAcrossARestart) {
    WriteIni(kMain, "Auto_WP", "0");
    WriteIni(kMain, "S_F_Flag", "5");
    WriteIni("VekChanger", "RandomRound", "1");
    WriteIni(kMain, "Auto_LADD", "0");  // Z stays out of the list
    names_ = "ABCDE";
    desktop_ = 'Z';  // not in the list: every change shows as a new path
    const std::wstring folder = MakeProgramFolder(L"ROUND");
    StartIn(folder);
    std::vector<std::string> shown;
    auto step = [&] {
        std::string before = Wallpaper();
        Click(FindChild(main_, L"次"));
        EXPECT_TRUE(WaitUntil([&] { return Wallpaper() != before; }, 10s)) << "no change after " << before;
        shown.push_back(Wallpaper());
    };
    for (int i = 0; i < 3; ++i) step();
    Quit();
    EXPECT_NE(ReadFileBytes(base_ + "VEKROUND.DAT"), "");
    StartIn(folder);
    for (int i = 0; i < 7; ++i) step();
    std::vector<std::string> round(shown.begin(), shown.begin() + 5), all;
    std::sort(round.begin(), round.end());
    for (char c : names_) all.push_back(Picture(c));
    EXPECT_EQ(round, all) << "the first round, over the restart";
    EXPECT_NE(shown[5], shown[4]) << "the next round does not begin with the picture just shown";
    EXPECT_NE(shown[6], shown[5]);
    EXPECT_EQ(ReadIni("VekChanger", "RandomRound"), "1");
}

}  // namespace
}  // namespace vek::e2e
