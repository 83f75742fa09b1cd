#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/driver/tray.h"

namespace vek::e2e {
namespace {

constexpr wchar_t kMainCaption[] = L"Vekﾁｪﾝｼﾞｬｰ";

// A 2 x 2 24-bit bitmap file of one colour.
std::string TinyBmp(uint8_t blue, uint8_t green, uint8_t red) {
    std::string bytes = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    const uint32_t rowBytes = 8;  // 2 pixels of 3 bytes, padded to 4
    put32(54 + 2 * rowBytes);
    put32(0);
    put32(54);
    put32(40);
    put32(2);
    put32(2);
    put16(1);
    put16(24);
    put32(0);
    put32(2 * rowBytes);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x)
            bytes += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
        bytes += std::string(2, '\0');
    }
    return bytes;
}

// A program folder whose general list holds the pictures A.BMP (centred) and B.BMP (tiled), with A
// as the desktop's wallpaper: the start-up loading then has nothing to ask.
std::wstring MakeChangerFolder(const std::wstring& name) {
    std::wstring folder = MakeProgramFolder(name);
    std::string base = Narrow(folder) + "\\";
    WriteFileBytes(base + "A.BMP", TinyBmp(200, 120, 40));
    WriteFileBytes(base + "B.BMP", TinyBmp(40, 160, 220));
    WriteFileBytes(base + "BMP_List.DAT", base + "A.BMP0\r\n" + base + "B.BMP1\r\n");
    WriteDesktopValue("WallPaper", base + "A.BMP");
    WriteDesktopValue("TileWallPaper", "0");
    return folder;
}

struct ClassSearch {
    DWORD processId;
    bool visibleOnly;
    std::set<std::wstring> classes;
};

BOOL CALLBACK CollectClass(HWND window, LPARAM data) {
    auto& search = *reinterpret_cast<ClassSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && (!search.visibleOnly || IsWindowVisible(window))) {
        search.classes.insert(ClassName(window));
    }
    return TRUE;
}

// The classes of the process's top-level windows, those visible only when `visibleOnly` is set.
std::set<std::wstring> WindowClassesOf(DWORD processId, bool visibleOnly) {
    ClassSearch search{processId, visibleOnly, {}};
    EnumWindows(CollectClass, reinterpret_cast<LPARAM>(&search));
    return search.classes;
}

// Watches a starting changer until its main window is visible or it ends, noting whether a splash
// window ever appeared on the way.
struct StartWatch {
    bool splashSeen = false;
    bool mainShown = false;
};

StartWatch WatchStart(Program& program, Timeout timeout = 20s) {
    StartWatch watch;
    WaitUntil(
        [&] {
            if (!FindWindows(L"TSPWNDW", program.Id()).empty()) watch.splashSeen = true;
            for (HWND main : FindWindows(L"TMAIN", program.Id())) {
                if (IsWindowVisible(main)) watch.mainShown = true;
            }
            return watch.mainShown || !program.Running();
        },
        timeout);
    return watch;
}

// The tests change the desktop's wallpaper; each puts back the empty desktop of a fresh prefix.
class ChangerStartUp : public ::testing::Test {
protected:
    void TearDown() override {
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        DeleteDesktopValue("TileWallPaper");
        DeleteDesktopValue("WallPaperStyle");
    }
};

void CloseMainWindow(Program& program) {
    HWND main = WaitForWindow(L"TMAIN", program.Id(), kMainCaption);
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST_F(ChangerStartUp, SecondPlainStartPlaysTheSplashThenEndsAndBringsTheFirstForward) {
    std::wstring folder = MakeChangerFolder(L"second");
    Program first(folder, L"Vek_Chan.exe", L"/n");
    HWND firstMain = WaitForWindow(L"TMAIN", first.Id(), kMainCaption);
    ASSERT_NE(firstMain, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(firstMain) != FALSE; }));
    // Into the notification area, where a user no longer sees it.
    PostMessageW(firstMain, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(firstMain); }));

    auto started = std::chrono::steady_clock::now();
    Program second(folder, L"Vek_Chan.exe");
    // No message loop runs during the animation, so the caption is read without a message.
    HWND splash = WaitForWindow(L"TSPWNDW", second.Id());
    ASSERT_NE(splash, nullptr);
    wchar_t caption[32] = L"";
    GetWindowTextW(splash, caption, 32);
    EXPECT_STREQ(caption, L"SPWNDW");
    RECT client{};
    GetClientRect(splash, &client);
    EXPECT_EQ(client.right, 252);
    EXPECT_EQ(client.bottom, 153);
    EXPECT_TRUE(GetWindowLongW(splash, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT outer = ClientRectOnScreen(splash);
    EXPECT_EQ(outer.left, (800 - 252) / 2);  // centred on the 800 x 600 desktop, no border
    EXPECT_EQ(outer.top, (600 - 153) / 2);
    Sleep(1000);  // mid-animation
    SaveScreenshot("changer_splash");

    EXPECT_EQ(second.WaitForExit(), 0u);
    auto lived = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    EXPECT_GE(lived.count(), 2400);  // sixteen waits of 150 ms
    EXPECT_TRUE(FindWindows(L"TMAIN", second.Id()).empty());
    // The waits sleep: the splash costs little processor time. Reported, not a pass mark.
    std::printf("splash: %lld ms of processor time over %lld ms\n", static_cast<long long>(second.CpuTime().count()),
                static_cast<long long>(lived.count()));
    RecordProperty("splash_cpu_ms", static_cast<int>(second.CpuTime().count()));

    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(firstMain) && GetForegroundWindow() == firstMain; }, 5s));
    CloseMainWindow(first);
}

// A second start that would show the main window shows the running changer's in its place, also when
// it started hidden; while its options window is open, that window comes forward instead. A second
// one-shot change ends without touching it.
TEST_F(ChangerStartUp, SecondStartShowsTheRunningChangersWindowAndAOneShotChangeLeavesItAlone) {
    std::wstring folder = MakeChangerFolder(L"second_forward");
    Program first(folder, L"Vek_Chan.exe", L"/m");
    HWND firstMain = WaitForWindow(L"TMAIN", first.Id(), kMainCaption);
    ASSERT_NE(firstMain, nullptr);
    ASSERT_NE(FormWindow(first, L"TSCRN"), nullptr);  // answered once the start-up has run
    const int taskBarButtons = TaskBarButtons();

    Program second(folder, L"Vek_Chan.exe", L"/n");
    EXPECT_EQ(second.WaitForExit(), 0u);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(firstMain) && GetForegroundWindow() == firstMain; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return TaskBarButtons() == taskBarButtons + 1; }, 5s)) << "its task-bar entry";
    SaveScreenshot("changer_second_start_brings_the_hidden_one_forward");

    Click(FindChild(firstMain, L"Mode"));
    HWND options = FormWindow(first, L"TMODE");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(options) && !IsWindowVisible(firstMain); }));
    Program third(folder, L"Vek_Chan.exe", L"/N");
    EXPECT_EQ(third.WaitForExit(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == options; }, 5s));
    Sleep(300);
    EXPECT_FALSE(IsWindowVisible(firstMain)) << "the main window stays hidden behind the open options";

    const std::optional<std::string> wallpaper = ReadDesktopValue("WallPaper");
    Program oneShot(folder, L"Vek_Chan.exe", L"/q");
    EXPECT_EQ(oneShot.WaitForExit(), 0u);
    EXPECT_EQ(ReadDesktopValue("WallPaper"), wallpaper);
    EXPECT_TRUE(IsWindowVisible(options));
    Click(GetDlgItem(options, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(firstMain) != FALSE; }));
    CloseMainWindow(first);
}

TEST_F(ChangerStartUp, SecondHiddenStartEndsAtOnceWithoutAnyWindow) {
    std::wstring folder = MakeChangerFolder(L"second_hidden");
    Program first(folder, L"Vek_Chan.exe", L"/m");
    ASSERT_NE(WaitForWindow(L"TMAIN", first.Id(), kMainCaption), nullptr);

    Program second(folder, L"Vek_Chan.exe", L"/m");
    bool anyWindow = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (!WindowClassesOf(second.Id(), false).empty()) anyWindow = true;
            return !second.Running();
        },
        5s));
    EXPECT_FALSE(anyWindow);
    EXPECT_EQ(second.WaitForExit(), 0u);
    EXPECT_TRUE(first.Running());
    CloseMainWindow(first);
}

TEST_F(ChangerStartUp, OnlyTheExactFirstArgumentIsASwitch) {
    struct Case {
        const wchar_t* args;
        bool splash;
    } cases[] = {
        {L"/n", false}, {L"/N", false}, {L"-n", true}, {L"/nn", true}, {L"n", true}, {L"/x", true}, {L"x /m", true},
    };
    std::wstring folder = MakeChangerFolder(L"switches");
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.args));
        Program changer(folder, L"Vek_Chan.exe", c.args);
        StartWatch watch = WatchStart(changer);
        EXPECT_TRUE(watch.mainShown);
        EXPECT_EQ(watch.splashSeen, c.splash);
        // The splash goes as soon as the main window takes the activation from it.
        EXPECT_TRUE(WaitUntil([&] { return FindWindows(L"TSPWNDW", changer.Id()).empty(); }, 5s));
        CloseMainWindow(changer);
    }
}

TEST_F(ChangerStartUp, CreatesTheFiveFormsAndSavesEveryKeyWhenTheMainWindowCloses) {
    RemoveIni();
    std::wstring folder = MakeChangerFolder(L"forms");
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    ASSERT_TRUE(WatchStart(changer).mainShown);
    std::set<std::wstring> classes = WindowClassesOf(changer.Id(), false);
    EXPECT_TRUE(classes.count(L"TMAIN"));
    // The icons' window hears the shell only: a hidden child of the application's window.
    EXPECT_FALSE(classes.count(L"TCallbackWindow"));
    HWND callback = WaitForChildWindow(FindWindows(L"VekApplication", changer.Id()).front(), L"TCallbackWindow", 0ms);
    ASSERT_NE(callback, nullptr);
    EXPECT_FALSE(IsWindowVisible(callback));
    // The other forms' windows are made when first wanted: asked for, each comes, once, with its class.
    for (const wchar_t* form : {L"TFLIST", L"TMODE", L"TAboutBox", L"TSCRN"}) {
        EXPECT_FALSE(classes.count(form)) << Narrow(form);
        HWND window = FormWindow(changer, form);
        ASSERT_NE(window, nullptr) << Narrow(form);
        EXPECT_EQ(ClassName(window), form);
        EXPECT_EQ(FormWindow(changer, form), window) << Narrow(form);
    }
    // Only the main window shows; the task-bar entry carries the application's title.
    std::set<std::wstring> visible = WindowClassesOf(changer.Id(), true);
    EXPECT_EQ(visible, (std::set<std::wstring>{L"TMAIN", L"VekApplication"}));
    ASSERT_EQ(FindWindows(L"VekApplication", changer.Id()).size(), 1u);
    EXPECT_EQ(WindowText(FindWindows(L"VekApplication", changer.Id()).front()), L"Vekチェンジャー");
    EXPECT_EQ(ReadFileBytes(IniPath()), "");  // nothing is written before the end

    CloseMainWindow(changer);
    const char* mainKeys[] = {"Auto_WP",   "Auto_SS",    "S_F_Flag",       "WP_Mode",   "CP_Check",    "NoRecord",
                              "Position",  "WP_C_TM",    "SS_C_TM",        "Time_1",    "Time_2",      "PlayMusic",
                              "Auto_LADD", "Auto_LDel",  "BMPEXCHANGE",    "JPEGGIF",   "UseWeekList", "AutoRefresh",
                              "LastWPS",   "PortSelect", "ManualDecColor", "UniFolder", "Center",      "Initial"};
    for (const char* key : mainKeys) EXPECT_TRUE(ReadIni("\x90\xDD\x92\xE8", key)) << key;
    EXPECT_TRUE(ReadIni("VekChanger", "FOLDER"));
    EXPECT_EQ(ReadIni("VekChanger", "Version"), "3.10");
    for (const char* key : {"IFGIF", "IFMAG", "IFPI", "IFPIC", "IFPIC2", "IFTIFF", "IFXLD4"}) {
        EXPECT_TRUE(ReadIni("SPI", key)) << key;
    }
    EXPECT_EQ(ReadIni("\x90\xDD\x92\xE8", "Position"), "2");
}

TEST_F(ChangerStartUp, HiddenStartShowsNothingAndComesBackOnRestore) {
    for (const wchar_t* args : {L"/m", L"/M"}) {
        SCOPED_TRACE(Narrow(args));
        std::wstring folder = MakeChangerFolder(L"hidden");
        Program changer(folder, L"Vek_Chan.exe", args);
        HWND main = WaitForWindow(L"TMAIN", changer.Id(), kMainCaption);
        ASSERT_NE(main, nullptr);
        ASSERT_NE(FormWindow(changer, L"TSCRN"), nullptr);  // answered once the start-up has run
        Sleep(1500);
        EXPECT_TRUE(changer.Running());
        EXPECT_TRUE(FindWindows(L"TSPWNDW", changer.Id()).empty());
        EXPECT_TRUE(WindowClassesOf(changer.Id(), true).empty());  // no task-bar entry, no window
        if (args[1] == L'm') SaveScreenshot("changer_hidden_start");

        // The application's restore shows the main window in its corner.
        std::vector<HWND> application = FindWindows(L"VekApplication", changer.Id());
        ASSERT_EQ(application.size(), 1u);
        EXPECT_FALSE(ClickTaskBarEntry(application.front())) << "the task bar has no entry for it";
        ShowWindowAsync(application.front(), SW_RESTORE);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
        RECT outer{};
        GetWindowRect(main, &outer);
        EXPECT_EQ(outer.right, 800);
        EXPECT_EQ(outer.top, 0);
        CloseMainWindow(changer);
        // The lists were loaded while the forms were created, which records the program folder.
        EXPECT_EQ(ReadIni("VekChanger", "FOLDER"), "C:\\VEKTEST\\HIDDEN\\");  // upper case
    }
}

TEST_F(ChangerStartUp, QuickChangeSavesAndEndsByItself) {
    for (const wchar_t* args : {L"/q", L"/Q"}) {
        SCOPED_TRACE(Narrow(args));
        RemoveIni();
        std::wstring folder = MakeChangerFolder(L"quick");
        Program changer(folder, L"Vek_Chan.exe", args);
        bool anyVisible = false;
        ASSERT_TRUE(WaitUntil([&] {
            if (!WindowClassesOf(changer.Id(), true).empty()) anyVisible = true;
            return !changer.Running();
        }));
        EXPECT_FALSE(anyVisible);
        EXPECT_EQ(changer.WaitForExit(), 0u);
        EXPECT_EQ(ReadIni("VekChanger", "Version"), "3.10");
        // One step forward from the desktop's A.BMP: B.BMP, tiled, is the wallpaper and its mode is kept.
        std::optional<std::string> wallpaper = ReadDesktopValue("WallPaper");
        ASSERT_TRUE(wallpaper);
        EXPECT_NE(wallpaper->find("B.BMP"), std::string::npos) << *wallpaper;
        EXPECT_EQ(ReadDesktopValue("TileWallPaper"), "1");
        EXPECT_EQ(ReadIni("\x90\xDD\x92\xE8", "LastWPS"), "1");
    }
}

TEST_F(ChangerStartUp, QuickChangeThatFailsToSaveShowsTheErrorAndKeepsRunningHidden) {
    // A folder in the settings file's place refuses every write.
    RemoveIni();
    std::wstring ini = Widen(IniPath());
    ASSERT_TRUE(CreateDirectoryW(ini.c_str(), nullptr));
    std::wstring folder = MakeChangerFolder(L"quick_fails");
    Program changer(folder, L"Vek_Chan.exe", L"/q");

    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.Id());
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find(L"RIDIVOVU.INI に書き込めません"), std::wstring::npos);
    // The box is the one window shown: the task bar has an entry for it.
    EXPECT_TRUE(WaitUntil([&] { return HasTaskBarEntry(box->window); }, 5s));
    SavePaintedScreenshot("changer_quick_change_error", box->window);
    // Its button is drawn themed, as every other one.
    EXPECT_TRUE(DrawnThemed(GetDlgItem(box->window, IDOK)));
    PressButton(box->window, IDOK);
    Sleep(1000);
    EXPECT_TRUE(changer.Running());
    // Running on, it has the main window through which the installer ends a running changer, hidden.
    HWND main = WaitForWindow(L"TMAIN", changer.Id(), kMainCaption);
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(WindowClassesOf(changer.Id(), true).empty());  // no window, no task-bar entry
    // Hidden, but within reach: its icon is in the notification area.
    HWND application = WaitForWindow(L"VekApplication", changer.Id());
    HWND callback = WaitForChildWindow(application, L"TCallbackWindow");
    EXPECT_TRUE(TrayIconShown(callback, 1));
    EXPECT_FALSE(WaitForMessageBox(changer.Id(), 500ms));  // the change is not tried again

    // A right click on the icon brings the main window to its corner, with the application's entry.
    PostTrayMouse(WM_RBUTTONDOWN);
    PostTrayMouse(WM_RBUTTONUP);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) && HasTaskBarEntry(application); }, 5s));
    EXPECT_FALSE(IsIconic(application));
    EXPECT_FALSE(TrayIconShown(callback, 1)) << "the shown window takes the icon's place";
    RECT outer{};
    GetWindowRect(main, &outer);
    EXPECT_EQ(outer.right, 800);
    EXPECT_EQ(outer.top, 0);
    SavePaintedScreenshot("changer_quick_change_failed_then_shown", main);
    // Minimised, it goes back into the notification area.
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return TrayIconShown(callback, 1) && !HasTaskBarEntry(application); }, 5s));
    EXPECT_FALSE(IsWindowVisible(main));

    // Quitting saves once more: the error shows again and the changer still ends.
    PostMessageW(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(AnswerMessageBox(changer.Id()));
    EXPECT_EQ(changer.WaitForExit(), 0u);
    EXPECT_FALSE(TrayIconShown(callback, 1)) << "the icon goes with the changer";
    RemoveDirectoryW(ini.c_str());
}

TEST_F(ChangerStartUp, QuickChangeOnAFirstRunAsksForCandidatesOnlyOnce) {
    RemoveIni();
    std::wstring folder = MakeProgramFolder(L"quick_first_run");  // no list files
    Program changer(folder, L"Vek_Chan.exe", L"/q");
    ASSERT_EQ(AnswerMessageBox(changer.Id()), L"追加ボタンで、候補の選択を行って下さい");
    // With nothing to change to, the change reports its error; the first-run question never returns.
    for (const std::wstring& text : AnswerMessageBoxes(changer.Id(), 3s))
        EXPECT_NE(text, L"追加ボタンで、候補の選択を行って下さい");
    EXPECT_TRUE(changer.Running());
    CloseMainWindow(changer);
}

TEST_F(ChangerStartUp, HelpWithoutItsFileSaysSoAndTheChangerGoesOn) {
    std::wstring folder = MakeChangerFolder(L"help");  // no Vek_chan.chm beside the program
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    ASSERT_TRUE(WatchStart(changer).mainShown);
    HWND main = WaitForWindow(L"TMAIN", changer.Id(), kMainCaption);
    constexpr UINT kKeyF1 = 0x004D;  // what F1 becomes; the default handling asks for help
    PostMessageW(main, kKeyF1, 0, 0);
    std::optional<std::wstring> text = AnswerMessageBox(changer.Id());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(L"ヘルプを表示できません。"), std::wstring::npos);
    EXPECT_NE(text->find(L"Vek_chan.chm"), std::wstring::npos);
    CloseMainWindow(changer);
}

TEST_F(ChangerStartUp, StartRemovesOnlyTheTemporaryFilesOfAWriteThatWasCutShort) {
    std::wstring folder = MakeChangerFolder(L"stale_temp");
    std::string base = Narrow(folder) + "\\";
    const std::string stale = base + "VEKTEMP.BMP.~vekFFFFFFF0-0001.tmp";  // its writer was killed
    const std::string users = base + "vek1A2B.tmp";
    WriteFileBytes(stale, std::string(1 << 20, 'x'));
    WriteFileBytes(users, "user's");
    Program changer(folder, L"Vek_Chan.exe", L"/n");
    ASSERT_TRUE(WatchStart(changer).mainShown);
    EXPECT_EQ(GetFileAttributesA(stale.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadFileBytes(users), "user's");
    CloseMainWindow(changer);
}

TEST_F(ChangerStartUp, LockNameTakenByAnotherKindOfObjectIsSaidNotTakenForASecondCopy) {
    HANDLE squatter = CreateEventA(nullptr, TRUE, FALSE, "MutexObjectVekChanger");
    ASSERT_NE(squatter, nullptr);
    std::wstring folder = MakeChangerFolder(L"lock_taken");
    Program changer(folder, L"Vek_Chan.exe", L"/m");
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.Id());
    ASSERT_TRUE(box) << "the changer must not end without a word";
    EXPECT_NE(box->text.find(L"MutexObjectVekChanger を作成できません"), std::wstring::npos);
    SaveScreenshot("changer_lock_failed");
    PressButton(box->window, IDOK);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    CloseHandle(squatter);
}

}  // namespace
}  // namespace vek::e2e
