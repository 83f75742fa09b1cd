#include <gtest/gtest.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>

#include "e2e/driver/dos_device.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screen_dpi.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "picture/bmp_writer.h"
#include "resources/option_form_ids.h"
#include "resources/options_window_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr char kMain[] = "\x90\xDD\x92\xE8";
constexpr UINT_PTR kSlideTimer = 1, kIntervalTimer = 2;

// The changer, started as a double click starts it, over a general list of A, B and C with C on the
// desktop; the options window is opened with "Mode".
class OptionsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        RemoveIni();
        WriteIni(kMain, "S_F_Flag", "5");
        WriteIni(kMain, "Time_1", "540");
        WriteIni(kMain, "WP_C_TM", "60");
        WriteIni(kMain, "PortSelect", "255");
        WriteIni(kMain, "SS_C_TM", "7");
    }
    void TearDown() override {
        if (changer_ && main_) PostMessageW(main_, WM_CLOSE, 0, 0);
        if (changer_) EXPECT_EQ(changer_->WaitForExit(), 0u);
    }

    void Start(const std::wstring& name, char desktop = 'C') {
        folder_ = MakeProgramFolder(name);
        base_ = Narrow(folder_) + "\\";
        std::string list;
        for (char c : std::string("ABC")) {
            WriteFileBytes(Picture(c), EncodeBmp(test::CoordinatePicture(40 + c, 30)));
            list += Picture(c) + "0\r\n";
        }
        WriteFileBytes(base_ + "BMP_List.DAT", list);
        WriteDesktopValue("WallPaper", Picture(desktop));
        WriteDesktopValue("TileWallPaper", "0");
        changer_ = std::make_unique<Program>(folder_, L"Vek_Chan.exe");
        main_ = WaitForWindow(L"TMAIN", changer_->Id());
        ASSERT_NE(main_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
        options_ = FormWindow(*changer_, L"TMODE");
        ASSERT_NE(options_, nullptr);
    }

    // "Mode": the main window goes, the options window comes.
    void OpenOptions() {
        Click(FindChild(main_, L"Mode"));
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(options_) && !IsWindowVisible(main_); }));
    }
    void Close(int button) {
        Click(GetDlgItem(options_, button));
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(options_) && IsWindowVisible(main_); }));
    }
    void ShowPage(int page) { SendMessageW(GetDlgItem(options_, IDC_MODE_PAGECONTROL1), TCM_SETCURFOCUS, page, 0); }
    HWND Control(int id) const { return GetDlgItem(options_, id); }
    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // A check box set as the user sets it, so that its click runs.
    void SetCheck(int id, bool checked) {
        if (Checked(id) != checked) SendMessageW(Control(id), BM_CLICK, 0, 0);
    }
    void SetText(int id, const wchar_t* text) {
        SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    bool PortChecked(int row) const {
        return SendMessageW(Control(IDC_MODE_CHECKLISTBOX1), LB_GETITEMDATA, row, 0) == 1;
    }
    // A click on the port list's row, as the mouse makes it.
    void ClickPort(int row) {
        HWND list = Control(IDC_MODE_CHECKLISTBOX1);
        int height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
        LPARAM at = MAKELPARAM(20, row * height + height / 2);
        SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(list, WM_LBUTTONUP, 0, at);
    }

    // The changer ends as the user ends it; it saves every setting then.
    void Exit() {
        PostMessageW(main_, WM_CLOSE, 0, 0);
        EXPECT_EQ(changer_->WaitForExit(), 0u);
        changer_.reset();
    }

    std::string Picture(char name) const { return base_ + name + ".BMP"; }
    std::string Ini(const char* key) const { return ReadIni(kMain, key).value_or("?"); }

    // The screen saver's own settings dialog, started with no switch as a double click starts it,
    // while the changer runs: the interval and the music box set, then OK.
    void SaverSettingsOk(const wchar_t* interval, bool music) {
        Program saver(folder_, L"VekSS32.SCR");
        HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
        HWND box = GetDlgItem(dialog, IDC_CHECKBOX7);
        if ((SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) != music) Click(box);
        ASSERT_TRUE(WaitUntil([&] { return (SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) == music; }));
        SetWindowTextW(GetDlgItem(dialog, IDC_SPINEDIT1), interval);
        Click(GetDlgItem(dialog, IDOK));
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }

    std::unique_ptr<Program> changer_;
    HWND main_ = nullptr;
    HWND options_ = nullptr;
    std::wstring folder_;
    std::string base_;
};

TEST_F(OptionsWindowTest, ModeShowsEveryPageFromTheSettingsAndOkStoresWhatWasSet) {
    Start(L"OPTIONSOK");
    OpenOptions();
    EXPECT_EQ(WindowText(options_), L"壁紙変更方法の設定");
    EXPECT_FALSE(IsWindowEnabled(main_) && IsWindowVisible(main_));
    const char* pages[] = {"options_wallpaper", "options_saver", "options_common", "options_ports", "options_plugins"};
    for (int page = 0; page < 5; ++page) {
        ShowPage(page);
        SavePaintedScreenshot(pages[page], options_);
    }
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT4)), L"9");
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT5)), L"0");
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT6)), L"15");
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT7)), L"0");
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT1)), L"7");
    EXPECT_TRUE(Checked(IDC_MODE_RADIOGROUP1_0)) << "random and forward shows as random";
    for (int row = 0; row < 6; ++row) EXPECT_TRUE(PortChecked(row)) << row;
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_MODE_SPINEDIT3))) << "automatic change is off";
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_MODE_CHECKLISTBOX1))) << "port watching is off";

    ShowPage(0);
    SetCheck(IDC_MODE_CHECKBOX3, true);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_MODE_SPINEDIT3))) << "the group follows the box at once";
    SendMessageW(Control(IDC_MODE_RADIOBUTTON2), BM_CLICK, 0, 0);
    SetText(IDC_MODE_SPINEDIT3, L"25");
    SetText(IDC_MODE_SPINEDIT6, L"7");
    SetText(IDC_MODE_SPINEDIT7, L"x");
    ShowPage(1);
    SetText(IDC_MODE_SPINEDIT1, L"500");
    SetCheck(IDC_MODE_CHECKBOX7, true);
    ShowPage(2);
    SendMessageW(Control(IDC_MODE_RADIOGROUP1_1), BM_CLICK, 0, 0);
    SendMessageW(Control(IDC_MODE_RADIOGROUP2_1), BM_CLICK, 0, 0);
    SetCheck(IDC_MODE_CB_WEEKLIST, true);
    ShowPage(3);
    SetCheck(IDC_MODE_CHECKBOX1, true);
    EXPECT_TRUE(IsWindowEnabled(Control(IDC_MODE_CHECKLISTBOX1)));
    ClickPort(5);
    EXPECT_FALSE(PortChecked(5));
    EXPECT_EQ(SendMessageW(Control(IDC_MODE_CHECKLISTBOX1), LB_GETCURSEL, 0, 0), LB_ERR) << "marks only";
    Close(IDOK);

    // The close writes its ten keys at once; the rest waits for the exit.
    EXPECT_EQ(Ini("S_F_Flag"), "4");
    EXPECT_EQ(Ini("SS_C_TM"), "120");
    EXPECT_EQ(Ini("PlayMusic"), "1");
    EXPECT_EQ(Ini("CP_Check"), "1");
    EXPECT_EQ(Ini("UseWeekList"), "1");
    EXPECT_EQ(Ini("WP_C_TM"), "60");
    // An interval of 20 seconds: two ticks of the interval timer.
    std::string before = ReadDesktopValue("WallPaper").value_or("?");
    for (int tick = 0; tick < 2; ++tick) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(options_, WM_TIMER, kIntervalTimer, 0, SMTO_NORMAL, 20000, &result);
    }
    EXPECT_NE(ReadDesktopValue("WallPaper").value_or("?"), before);

    Exit();
    EXPECT_EQ(Ini("WP_C_TM"), "20");
    EXPECT_EQ(Ini("Auto_WP"), "1");
    EXPECT_EQ(Ini("WP_Mode"), "0");
    EXPECT_EQ(Ini("Time_2"), "420");
    EXPECT_EQ(Ini("PortSelect"), "31");
    EXPECT_EQ(Ini("Position"), "1");
}

// What several monitors show is chosen on the page "共通": each its own picture until changed; the
// close keeps the choice in the changer's section and the next showing shows it.
TEST_F(OptionsWindowTest, TheMonitorChoiceIsShownKeptAndShownAgain) {
    Start(L"OPTIONSMONITORS");
    OpenOptions();
    ShowPage(2);
    SavePaintedScreenshot("options_common_monitors", options_);
    EXPECT_EQ(WindowText(Control(IDC_MODE_MONITORGROUP)), L"複数のモニター");
    EXPECT_EQ(WindowText(Control(IDC_MODE_MONITORGROUP_0)), L"各モニターに別の壁紙");
    EXPECT_EQ(WindowText(Control(IDC_MODE_MONITORGROUP_1)), L"同じ壁紙");
    EXPECT_EQ(WindowText(Control(IDC_MODE_MONITORGROUP_2)), L"全モニターにまたがる");
    EXPECT_TRUE(Checked(IDC_MODE_MONITORGROUP_0));
    Close(IDOK);
    EXPECT_FALSE(ReadIni("VekChanger", "Monitors")) << "the default is not written into an older file";

    OpenOptions();
    ShowPage(2);
    SendMessageW(Control(IDC_MODE_MONITORGROUP_2), BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(IDC_MODE_MONITORGROUP_0));
    Close(IDOK);
    EXPECT_EQ(ReadIni("VekChanger", "Monitors").value_or("?"), "2");
    OpenOptions();
    ShowPage(2);
    EXPECT_TRUE(Checked(IDC_MODE_MONITORGROUP_2));
    Close(IDCANCEL);
}

// The two ways of changing are one choice: clicking one clears the other, and the one chosen is
// what the next showing and the exit keep.
TEST_F(OptionsWindowTest, SetTimesAndAnIntervalAreOneChoiceAndTheChosenOneIsKept) {
    Start(L"OPTIONSWAY");
    OpenOptions();
    SetCheck(IDC_MODE_CHECKBOX3, true);
    ASSERT_TRUE(Checked(IDC_MODE_RADIOBUTTON2)) << "an interval is the first way";
    SendMessageW(Control(IDC_MODE_RADIOBUTTON1), BM_CLICK, 0, 0);
    EXPECT_TRUE(Checked(IDC_MODE_RADIOBUTTON1));
    EXPECT_FALSE(Checked(IDC_MODE_RADIOBUTTON2));
    Close(IDOK);

    OpenOptions();
    EXPECT_TRUE(Checked(IDC_MODE_RADIOBUTTON1)) << "set times were chosen";
    EXPECT_FALSE(Checked(IDC_MODE_RADIOBUTTON2));
    SavePaintedScreenshot("options_set_times_chosen", options_);
    SendMessageW(Control(IDC_MODE_RADIOBUTTON2), BM_CLICK, 0, 0);
    EXPECT_FALSE(Checked(IDC_MODE_RADIOBUTTON1));
    EXPECT_TRUE(Checked(IDC_MODE_RADIOBUTTON2));
    Close(IDCANCEL);
    Exit();
    EXPECT_EQ(Ini("WP_Mode"), "1");
}

TEST_F(OptionsWindowTest, BoxesOnAPageStandOnThePagesOwnBackgroundAndAreDrawn) {
    Start(L"OPTIONSPAGES");
    OpenOptions();
    struct Row {
        int page, id;
    };
    const Row rows[] = {{0, IDC_MODE_CHECKBOX3}, {0, IDC_MODE_CHECKBOX4},     {1, IDC_MODE_CHECKBOX2},
                        {1, IDC_MODE_CHECKBOX7}, {2, IDC_MODE_RADIOGROUP1_0}, {2, IDC_MODE_CHECKBOX5},
                        {3, IDC_MODE_CHECKBOX1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ShowPage(row.page);
        SavePaintedScreenshot("options_page_background", options_);
        RECT tabs, box;
        GetWindowRect(Control(IDC_MODE_PAGECONTROL1), &tabs);
        GetWindowRect(Control(row.id), &box);
        const int middle = (box.top + box.bottom) / 2;
        // An empty corner of the page's body, the empty end of the box's row, and the box itself; the
        // screen is read again until the page has painted, on a busy machine a while after the switch.
        Colour page, rowEnd;
        bool drawn = false;
        auto pageDrawn = [&] {
            return WaitUntil(
                [&] {
                    const BmpImage screen = CaptureScreen();
                    page = screen.At(tabs.left + 8, tabs.bottom - 8);
                    rowEnd = screen.At(box.right - 3, middle);
                    drawn = false;
                    for (int x = box.left; x < box.left + 14; ++x) drawn = drawn || !(screen.At(x, middle) == page);
                    return rowEnd == page && drawn;
                },
                5s);
        };
        pageDrawn();
        EXPECT_EQ(rowEnd, page);
        EXPECT_TRUE(drawn) << "nothing drawn at the start of the row";
        // The tab control repainting its body alone leaves the boxes on it as they are.
        RedrawWindow(Control(IDC_MODE_PAGECONTROL1), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_TRUE(pageDrawn()) << "the box is gone once the tab control has repainted";
    }
}

// Shown again with another page in front, the window shows only that page: the folder search box of
// "壁紙" stays with its page. Ctrl+Tab and Ctrl+Shift+Tab step through the pages, round.
TEST_F(OptionsWindowTest, OnlyThePageInFrontShowsAndCtrlTabChangesPages) {
    Start(L"OPTIONSFRONT");
    for (int page : {2, 1}) {
        SCOPED_TRACE(page);
        OpenOptions();
        ShowPage(page);
        Close(IDCANCEL);
        OpenOptions();
        EXPECT_EQ(SendMessageW(Control(IDC_MODE_PAGECONTROL1), TCM_GETCURSEL, 0, 0), page);
        EXPECT_FALSE(IsWindowVisible(Control(IDC_MODE_CB_UNIFOLDER)));
        EXPECT_FALSE(IsWindowVisible(Control(IDC_MODE_CHECKBOX3)));
        SavePaintedScreenshot("options_page_in_front_only", options_);
        Close(IDCANCEL);
    }

    OpenOptions();
    ShowPage(0);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == options_; }));
    auto pageInFront = [&] { return SendMessageW(Control(IDC_MODE_PAGECONTROL1), TCM_GETCURSEL, 0, 0); };
    const struct {
        bool back;
        LRESULT page;
    } steps[] = {{false, 1}, {false, 2}, {true, 1}, {true, 0}, {true, 4}, {false, 0}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        PressCtrlTab(step.back);
        ASSERT_TRUE(WaitUntil([&] { return pageInFront() == step.page; }, 5s)) << pageInFront();
    }
    EXPECT_TRUE(IsWindowVisible(Control(IDC_MODE_CHECKBOX3))) << "the page's controls show with it";
    Close(IDCANCEL);
}

TEST_F(OptionsWindowTest, CancelLeavesTheSettingsAndTheNextShowingFillsTheBoxesAgain) {
    Start(L"OPTIONSCANCEL");
    OpenOptions();
    SetCheck(IDC_MODE_CHECKBOX3, true);
    ShowPage(1);
    SetText(IDC_MODE_SPINEDIT1, L"30");
    Close(IDCANCEL);
    EXPECT_EQ(Ini("SS_C_TM"), "7");
    EXPECT_EQ(Ini("S_F_Flag"), "5");
    OpenOptions();
    EXPECT_FALSE(Checked(IDC_MODE_CHECKBOX3));
    EXPECT_FALSE(IsWindowEnabled(Control(IDC_MODE_SPINEDIT3))) << "enabled from this showing's box";
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT1)), L"7");
    SendMessageW(options_, WM_CLOSE, 0, 0);  // the system menu's close
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
    Exit();
    EXPECT_EQ(Ini("Auto_WP"), "0");
}

// What the user sets in the saver's own dialog while the changer runs is what the options window
// shows, and neither its Cancel nor the changer's exit takes it back.
TEST_F(OptionsWindowTest, TheSaversOwnSettingsMadeWhileTheChangerRunsAreShownAndKept) {
    Start(L"OPTIONSSAVER");
    SaverSettingsOk(L"3", true);
    ASSERT_EQ(Ini("SS_C_TM"), "3");
    OpenOptions();
    ShowPage(1);
    EXPECT_EQ(WindowText(Control(IDC_MODE_SPINEDIT1)), L"3");
    EXPECT_TRUE(Checked(IDC_MODE_CHECKBOX7));
    SavePaintedScreenshot("options_saver_settings", options_);
    Close(IDCANCEL);
    EXPECT_EQ(Ini("SS_C_TM"), "3");
    EXPECT_EQ(Ini("PlayMusic"), "1");

    SaverSettingsOk(L"4", false);
    Exit();
    EXPECT_EQ(Ini("SS_C_TM"), "4");
    EXPECT_EQ(Ini("PlayMusic"), "0");
    EXPECT_EQ(Ini("S_F_Flag"), "5");
}

// Where the port list's first row shows its check box, as the screen shows it: the first column from
// the list's left that is not the row's background, and the run of the box's left edge down it.
struct PortMark {
    int left = -1, top = -1, height = -1;
    bool operator==(const PortMark&) const = default;
};
PortMark FirstPortMark(HWND list) {
    POINT origin{0, 0};
    ClientToScreen(list, &origin);
    RECT client{};
    GetClientRect(list, &client);
    const int rowHeight = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const BmpImage screen = CaptureScreen();
    const Colour background = screen.At(origin.x + client.right - 2, origin.y + rowHeight / 2);
    auto drawn = [&](int x, int y) { return !(screen.At(origin.x + x, origin.y + y) == background); };
    PortMark mark;
    int x = 0;
    while (x < client.right && !drawn(x, rowHeight / 2)) ++x;
    mark.left = x;
    int y = 0;
    while (y < rowHeight && !drawn(x, y)) ++y;
    mark.top = y;
    while (y < rowHeight && drawn(x, y)) ++y;
    mark.height = y - mark.top;
    return mark;
}

// The port list draws its rows itself at the window's DPI: the rows' height and the check boxes' inset
// and size follow a move to a screen of another DPI and back, as they follow a start at 144 DPI.
TEST_F(OptionsWindowTest, ThePortListsRowsFollowTheWindowsDpi) {
    auto expectRowsAt = [&](UINT dpi, const char* screenshot) {
        SCOPED_TRACE(dpi);
        HWND list = Control(IDC_MODE_CHECKLISTBOX1);
        EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), MulDiv(18, dpi, 96));
        const int inset = MulDiv(2, dpi, 96);
        const PortMark expected{inset, inset, MulDiv(18, dpi, 96) - 2 * inset};
        PortMark shown;
        WaitUntil([&] { return (shown = FirstPortMark(list)) == expected; }, 5s);
        SavePaintedScreenshot(screenshot, options_);
        EXPECT_EQ(shown.left, expected.left);
        EXPECT_EQ(shown.top, expected.top);
        EXPECT_EQ(shown.height, expected.height);
    };
    Start(L"OPTIONSDPI");
    OpenOptions();
    ShowPage(3);
    expectRowsAt(96, "options_ports");
    RECT place{};
    GetWindowRect(options_, &place);
    SendDpiChanged(options_, 144, place);
    expectRowsAt(144, "options_ports_moved_to_144dpi");
    SendDpiChanged(options_, 96, place);
    expectRowsAt(96, "options_ports_moved_back");
    Close(IDCANCEL);
    Exit();

    ScreenDpi dpi(144);
    Start(L"OPTIONSDPI");
    OpenOptions();
    ShowPage(3);
    expectRowsAt(144, "options_ports_144dpi");
    Close(IDCANCEL);
}

TEST_F(OptionsWindowTest, ThePluginScanListsThePluginsOfTheProgramFolder) {
    Start(L"OPTIONSPLUGINS");
    WriteFileBytes(base_ + "ifgif.spi", ReadFileBytes(Narrow(BuildFolder()) + "\\plugins\\ifgif.spi"));
    OpenOptions();
    ShowPage(4);
    // The scan says what it found once it has listed it.
    Click(Control(IDC_MODE_BUTTON3));
    std::optional<MessageBoxInfo> report = WaitForMessageBox(changer_->Id(), 5s);
    ASSERT_TRUE(report);
    auto items = ListBoxItems(Control(IDC_MODE_LISTBOX1));
    bool listed = false;
    for (const auto& item : items) listed = listed || item == Widen(base_ + "ifgif.spi");
    EXPECT_TRUE(listed) << items.size();
    EXPECT_EQ(report->text, L"plug-in が " + std::to_wstring(items.size()) + L" 個見つかりました。");
    SavePaintedScreenshot("options_plugins_scanned", report->window);
    PressButton(report->window, IDOK);
    EXPECT_NE(ReadFileBytes(base_ + "SPI.DAT").find("ifgif.spi"), std::string::npos);

    DeleteFileA((base_ + "ifgif.spi").c_str());
    Click(Control(IDC_MODE_BUTTON3));
    report = WaitForMessageBox(changer_->Id(), 5s);
    ASSERT_TRUE(report);
    if (ListBoxItems(Control(IDC_MODE_LISTBOX1)).empty()) EXPECT_EQ(report->text, L"plug-in は見つかりませんでした。");
    PressButton(report->window, IDOK);
    Close(IDOK);
}

// The width of the picture on the black screen, telling the candidates apart (A is 105 wide, C 107).
// A new slide is painted after the tick that chose it has returned, so the screen is read once the
// viewer has nothing left to paint.
int ShownWidth(HWND viewer) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (GetUpdateRect(viewer, nullptr, FALSE) && std::chrono::steady_clock::now() < end) Sleep(20);
    BmpImage screen = CaptureScreen();
    int left = screen.width, right = -1;
    const int y = screen.height / 2;
    for (int x = 0; x < screen.width; ++x) {
        if (screen.At(x, y) == Colour{}) continue;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return right < 0 ? 0 : right - left + 1;
}

BOOL SaverActive() {
    BOOL active = FALSE;
    SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    return active;
}

class SlideShowTest : public OptionsWindowTest {
protected:
    void SetUp() override {
        OptionsWindowTest::SetUp();
        WriteIni(kMain, "Auto_LDel", "0");
        WriteIni(kMain, "SS_C_TM", "120");  // the real timer stays far from a slide
        // Stored and for the session (which an earlier session-only change would shadow), so the
        // changer, a process of its own, starts from it.
        wasActive_ = SaverActive();
        SetSaverActive(TRUE);
    }
    void TearDown() override {
        OptionsWindowTest::TearDown();
        SetSaverActive(wasActive_);
    }
    static void SetSaverActive(BOOL active) {
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active, nullptr, SPIF_UPDATEINIFILE);
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, active, nullptr, 0);
    }
    BOOL wasActive_ = FALSE;
    BOOL before_ = FALSE;  // as the show found it
    // The list A, B, C with B missing and A on the desktop (so A is selected). `watcher` counts the
    // viewer's palette changes from the start of the show.
    void StartShow(const std::wstring& name, PreviewHost* watcher = nullptr) {
        Start(name, 'A');
        DeleteFileA(Picture('B').c_str());
        OpenOptions();
        ShowPage(1);
        viewer_ = FormWindow(*changer_, L"TSCRN");
        before_ = SaverActive();
        if (watcher) watcher->CountPaletteChangesBy(viewer_);
        Click(Control(IDC_MODE_BUTTON1));
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i) {
            DWORD_PTR result = 0;
            ASSERT_TRUE(SendMessageTimeoutW(options_, WM_TIMER, kSlideTimer, 0, SMTO_NORMAL, 20000, &result));
        }
    }
    HWND viewer_ = nullptr;
};

TEST_F(SlideShowTest, ShowsTheSlidesInListOrderPassingOverAMissingFileAndEndsOnAKey) {
    StartShow(L"SLIDES");
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer_) && ShownWidth(viewer_) == 105; }, 10s))
        << ShownWidth(viewer_);
    EXPECT_EQ(GetForegroundWindow(), viewer_) << "the viewer has the keys, not the options behind it";
    EXPECT_FALSE(SaverActive()) << "the system's saver is off during the show";
    Ticks(119);
    EXPECT_EQ(ShownWidth(viewer_), 105);
    Ticks(1);
    // A busy machine can show the chosen slide a moment after its paint has begun: look until it does.
    EXPECT_TRUE(WaitUntil([&] { return ShownWidth(viewer_) == 107; }, 5s)) << "C follows A; B is missing";
    SavePaintedScreenshot("slide_show_c", viewer_);
    Ticks(120);
    EXPECT_TRUE(WaitUntil([&] { return ShownWidth(viewer_) == 105; }, 5s)) << "and A again";

    PostMessageW(viewer_, WM_KEYDOWN, 'A', 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(viewer_); }));
    EXPECT_EQ(SaverActive(), before_) << "the saver's state is back";
    Ticks(240);  // the show's timer stopped with the viewer: nothing moves, nothing shows
    EXPECT_FALSE(IsWindowVisible(viewer_));
    EXPECT_TRUE(IsWindowVisible(options_));
    Close(IDCANCEL);
}

// The show covers the monitor the options window is on, and lays the slide out for that monitor.
TEST_F(SlideShowTest, ShowsOnTheMonitorOfTheOptionsWindowOnTwoMonitors) {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    Start(L"SLIDESMONITOR");
    WriteDesktopValue("WallPaper", Picture('A'));
    OpenOptions();
    ShowPage(1);
    SetWindowPos(options_, nullptr, 1200, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    viewer_ = FormWindow(*changer_, L"TSCRN");
    Click(Control(IDC_MODE_BUTTON1));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer_) != FALSE; }, 10s));
    RECT covered{};
    GetWindowRect(viewer_, &covered);
    EXPECT_EQ(covered.left, 1024);
    EXPECT_EQ(covered.top, 0);
    EXPECT_EQ(covered.right, 2048);
    EXPECT_EQ(covered.bottom, 768);
    // A (105 x 30) centred on the right monitor.
    EXPECT_TRUE(WaitUntil(
        [&] {
            BmpImage screen = CaptureScreen();
            return screen.width == 2048 && screen.At(1024 + 459, 384) != Colour{} &&
                   screen.At(1024 + 458, 384) == Colour{} && screen.At(1024 + 564, 384) == Colour{};
        },
        10s));
    SaveScreenshot("slide_show_second_monitor");
    PostMessageW(viewer_, WM_KEYDOWN, 'A', 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(viewer_); }));
    Close(IDCANCEL);
}

// On a display of 256 colours a slide of full colour is dithered to a halftone palette that the viewer in
// front realises, which every top-level window hears of; drawn without one, it fell to the system's
// twenty colours.
TEST_F(SlideShowTest, ASlidesColoursAreRealisedOnAPaletteScreen) {
    PreviewHost watcher;
    StartShow(L"SLIDESPALETTE", &watcher);
    ASSERT_NE(viewer_, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer_) && watcher.PaletteChanges() > 0; }, 10s));
    SavePaintedScreenshot("slide_show_palette_screen", viewer_);
    PostMessageW(viewer_, WM_KEYDOWN, 'A', 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(viewer_); }));
    Close(IDCANCEL);
}

TEST_F(SlideShowTest, ABusyWatchedPortStopsTheShowWithItsMessage) {
    WriteIni(kMain, "CP_Check", "1");
    DosDevice com2("com2");
    com2.Set(DosDevice::Busy);
    StartShow(L"SLIDESBUSY");
    auto box = WaitForMessageBox(changer_->Id());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"通信ポートが使用中なので、スクリーンセーバーテストを中止します。");
    EXPECT_FALSE(IsWindowVisible(viewer_));
    EXPECT_EQ(SaverActive(), before_);
    PressButton(box->window, IDOK);
    Close(IDCANCEL);
}

// The choices beyond the first version's keys, each in the changer's section: shown from the file,
// written back by the close.
TEST_F(OptionsWindowTest, TheComfortChoicesAreShownFromTheFileAndWrittenBack) {
    WriteIni("VekChanger", "RandomRound", "1");
    Start(L"OPTIONSCOMFORTS");
    OpenOptions();
    ShowPage(2);
    SavePaintedScreenshot("options_common_round", options_);
    EXPECT_TRUE(Checked(IDC_MODE_RADIOGROUP1_2));
    EXPECT_FALSE(Checked(IDC_MODE_RADIOGROUP1_0));
    SendMessageW(Control(IDC_MODE_RADIOGROUP1_0), BM_CLICK, 0, 0);
    Close(IDOK);
    EXPECT_EQ(ReadIni("VekChanger", "RandomRound"), "0");
    EXPECT_EQ(Ini("S_F_Flag"), "5");
    EXPECT_EQ(ReadIni("VekChanger", "FullScreenHold"), std::nullopt) << "a choice at its default is not written";
    EXPECT_EQ(ReadIni("VekChanger", "BatteryHold"), std::nullopt);

    OpenOptions();
    ShowPage(2);
    EXPECT_TRUE(Checked(IDC_MODE_RADIOGROUP1_0));
    SendMessageW(Control(IDC_MODE_RADIOGROUP1_2), BM_CLICK, 0, 0);
    ShowPage(0);
    SavePaintedScreenshot("options_wallpaper_hotkeys", options_);
    EXPECT_FALSE(Checked(IDC_MODE_CB_HOTKEYS)) << "off by default";
    for (int id : {IDC_MODE_HOTKEYNEXT, IDC_MODE_HOTKEYPREVIOUS})
        EXPECT_FALSE(IsWindowEnabled(Control(id))) << "greyed with the keys off: " << id;
    EXPECT_EQ(SendMessageW(Control(IDC_MODE_HOTKEYNEXT), HKM_GETHOTKEY, 0, 0),
              MAKEWORD(VK_RIGHT, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT));
    EXPECT_EQ(SendMessageW(Control(IDC_MODE_HOTKEYPREVIOUS), HKM_GETHOTKEY, 0, 0),
              MAKEWORD(VK_LEFT, HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT));
    SetCheck(IDC_MODE_CB_HOTKEYS, true);
    for (int id : {IDC_MODE_HOTKEYNEXT, IDC_MODE_HOTKEYPREVIOUS})
        EXPECT_TRUE(IsWindowEnabled(Control(id))) << "the boxes follow the check at once: " << id;
    SendMessageW(Control(IDC_MODE_HOTKEYNEXT), HKM_SETHOTKEY, MAKEWORD('N', HOTKEYF_CONTROL | HOTKEYF_SHIFT), 0);
    ShowPage(3);
    SavePaintedScreenshot("options_ports_comforts", options_);
    EXPECT_TRUE(Checked(IDC_MODE_CB_FULLSCREEN)) << "on when the file has no word of it";
    SetCheck(IDC_MODE_CB_FULLSCREEN, false);
    EXPECT_FALSE(Checked(IDC_MODE_CB_BATTERY)) << "off when the file has no word of it";
    SetCheck(IDC_MODE_CB_BATTERY, true);
    Close(IDOK);
    EXPECT_EQ(ReadIni("VekChanger", "RandomRound"), "1");
    EXPECT_EQ(ReadIni("VekChanger", "FullScreenHold"), "0");
    EXPECT_EQ(ReadIni("VekChanger", "BatteryHold"), "1");
    EXPECT_EQ(ReadIni("VekChanger", "HotKeys"), "1");
    EXPECT_EQ(ReadIni("VekChanger", "HotKeyNext"), std::to_string(MAKEWORD('N', HOTKEYF_CONTROL | HOTKEYF_SHIFT)));
    EXPECT_EQ(ReadIni("VekChanger", "HotKeyPrevious"), std::nullopt) << "left at its default";
    OpenOptions();
    EXPECT_FALSE(Checked(IDC_MODE_CB_FULLSCREEN));
    EXPECT_TRUE(Checked(IDC_MODE_CB_BATTERY));
    Close(IDCANCEL);
}

}  // namespace
}  // namespace vek::e2e
