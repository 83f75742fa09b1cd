#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/mci_stand_in.h"
#include "e2e/driver/screen_dpi.h"
#include "e2e/driver/screenshot.h"
#include "picture/bmp_writer.h"
#include "resources/list_window_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

const std::string kSettings = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS
const std::string kMidi = std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);

// A changer started on a prepared folder, with its candidate list window shown.
class ListWindowTest : public testing::Test {
protected:
    ListWindowTest() { folder = Narrow(MakeProgramFolder(L"LISTWIN")) + "\\"; }

    // Lines of BMP_List.DAT and BGM_List.DAT (names relative to the folder); the desktop shows the
    // first candidate, so the start is silent.
    void Start(const std::vector<std::string>& candidates,
               const std::vector<std::string>& music = {},
               const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        RemoveIni();
        WriteIni(kSettings, "Initial", folder);
        for (const auto& [key, value] : settings) WriteIni(kSettings, key, value);
        std::string lines, musicLines;
        for (const std::string& line : candidates) lines += folder + line + "\r\n";
        for (const std::string& line : music) musicLines += folder + line + "\r\n";
        WriteFileBytes(folder + "BMP_List.DAT", lines);
        if (!music.empty()) WriteFileBytes(folder + "BGM_List.DAT", musicLines);
        WriteDesktopValue("WallPaper",
                          candidates.empty() ? "" : folder + candidates[0].substr(0, candidates[0].size() - 1));
        WriteDesktopValue("TileWallPaper", "0");
        changer =
            std::make_unique<Program>(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/n", startedFrom);
        // The lists are loaded at the main window's first activation: let that pass first.
        HWND main = WaitForWindow(L"TMAIN", changer->Id());
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
        DWORD_PTR result = 0;
        SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        list = FormWindow(*changer, L"TFLIST");
        ASSERT_NE(list, nullptr);
        // Shown before the start-up loading has read the list, the window would show it empty: show
        // it again until it holds the list.
        ASSERT_TRUE(WaitUntil([&] {
            ShowWindow(list, SW_HIDE);
            ShowWindow(list, SW_SHOW);
            return ListBoxItems(Control(IDC_LIST_LISTBOX1)).size() == candidates.size();
        }));
    }
    ~ListWindowTest() override {
        if (!changer) return;
        PostMessageW(WaitForWindow(L"TMAIN", changer->Id(), std::nullopt, 2s), WM_CLOSE, 0, 0);
        changer->WaitForExit(10s);
    }

    // Paints `window` (the list window by default) now and keeps the screen for a person to look at.
    void Screenshot(const std::string& name, HWND window = nullptr) {
        for (HWND w : {list, window}) {
            if (!w) continue;
            // What is still to paint is painted before the window answers the second message.
            DWORD_PTR result = 0;
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
            RedrawWindow(w, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result);
        }
        SaveScreenshot(name);
    }
    HWND Control(int id) const { return GetDlgItem(list, id); }
    bool Checked(int id) const { return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::wstring Path(const std::string& name) const { return Widen(folder + name); }

    void ShowPage(int page) {
        HWND tabs = Control(IDC_LIST_PAGECONTROL);
        while (SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != page) {
            const LRESULT before = SendMessageW(tabs, TCM_GETCURSEL, 0, 0);
            PostMessageW(tabs, WM_KEYDOWN, before < page ? VK_RIGHT : VK_LEFT, 0);
            ASSERT_TRUE(WaitUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) != before; }, 5s));
        }
        ASSERT_TRUE(WaitUntil(
            [&] {
                return IsWindowVisible(Control(page == 0   ? IDC_LIST_LISTBOX1
                                               : page == 1 ? IDC_LIST_LISTBOX4
                                                           : IDC_LIST_LISTBOX2)) != FALSE;
            },
            5s));
    }
    // Selects one row as a click does.
    void SelectRow(int listId, int row) {
        HWND box = Control(listId);
        SendMessageW(box, LB_SETSEL, FALSE, -1);
        SendMessageW(box, LB_SETSEL, TRUE, row);
        SendMessageW(box, LB_SETCARETINDEX, row, FALSE);
        SendMessageW(list, WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    }
    // A click with Ctrl held on one row, which adds it to the selection.
    void CtrlClickRow(int listId, int row) {
        HWND box = Control(listId);
        const int height = static_cast<int>(SendMessageW(box, LB_GETITEMHEIGHT, 0, 0));
        const int top = static_cast<int>(SendMessageW(box, LB_GETTOPINDEX, 0, 0));
        const LPARAM at = MAKELPARAM(4, (row - top) * height + height / 2);
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, at);
        SendMessageW(box, WM_LBUTTONUP, MK_CONTROL, at);
    }
    // Clicks "次" on the main window and waits until the desktop shows `name`.
    void NextOnTheMainWindow(const std::string& name) {
        Click(FindChild(WaitForWindow(L"TMAIN", changer->Id()), L"次"));
        ASSERT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") == folder + name; }, 5s));
    }
    // Presses a button and answers the message box it brings, returning the box's text.
    std::wstring ClickForBox(int id, int answer = IDOK) {
        Click(Control(id));
        return AnswerMessageBox(changer->Id(), 5s, answer).value_or(L"");
    }

    // The open dialog of "追加": the chosen names typed into its file-name field, then OK.
    HWND WaitForOpenDialog() {
        HWND found = nullptr;
        WaitUntil([&] {
            for (HWND dialog : FindWindows(L"#32770", changer->Id())) {
                if (IsWindowVisible(dialog) && GetDlgItem(dialog, kFileNameField)) found = dialog;
            }
            return found != nullptr;
        });
        return found;
    }
    void ChooseInOpenDialog(HWND dialog, const std::wstring& names) {
        SendMessageW(GetDlgItem(dialog, kFileNameField), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(names.c_str()));
        PressButton(dialog, IDOK);
    }

    static constexpr int kFileNameField = 1148;
    static constexpr int kFilterField = 1136;
    std::string folder;
    std::wstring startedFrom;  // the current folder of the start; empty: the program folder
    std::unique_ptr<Program> changer;
    HWND list = nullptr;
};

void WriteBmp(const std::string& path, const Bitmap& picture) {
    WriteFileBytes(path, EncodeBmp(picture));
}

TEST_F(ListWindowTest, PagesShowTheListsTheirModesAndTheDay) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    Start({"A.BMP0", "B.JPG2", "C.GIF5"}, {"SONG.MID", "D:\\TRACK02.CDA"});
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)),
              (std::vector<std::wstring>{Path("A.BMP"), Path("B.JPG"), Path("C.GIF")}));
    SelectRow(IDC_LIST_LISTBOX1, 1);
    EXPECT_TRUE(Checked(IDC_LIST_RADIOGROUP1_2));
    Screenshot("list_window_wallpaper");
    ShowPage(1);
    SYSTEMTIME now;
    GetLocalTime(&now);
    EXPECT_TRUE(Checked(IDC_LIST_RADIOGROUP2_0 + now.wDayOfWeek + 1));
    Screenshot("list_window_weekday");
    ShowPage(2);
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX2)).size(), 2u);
    Screenshot("list_window_music");
}

// A path longer than the box is wide gets a scroll bar that reaches the end of its name.
TEST_F(ListWindowTest, ALongPathCanBeScrolledToItsEnd) {
    std::wstring deep;
    for (int i = 0; i < 6; ++i) deep += L"長いフォルダ名の写真集\\";
    Start({"A.BMP0", Narrow(deep) + "LONG.JPG2"});
    HWND box = Control(IDC_LIST_LISTBOX1);
    RECT client{};
    GetClientRect(box, &client);
    EXPECT_GT(SendMessageW(box, LB_GETHORIZONTALEXTENT, 0, 0), client.right);
    // The box shows its scroll bar only when the rows need it, and its style says when it does.
    EXPECT_TRUE(GetWindowLongW(box, GWL_STYLE) & WS_HSCROLL) << "the box has a horizontal scroll bar";
    SendMessageW(box, WM_HSCROLL, SB_RIGHT, 0);
    Screenshot("list_window_long_path_scrolled");
}

TEST_F(ListWindowTest, ControlsOnAPageStandOnThePagesOwnBackground) {
    Start({"A.BMP0"});
    Screenshot("list_window_page_background");
    const BmpImage screen = CaptureScreen();
    RECT tabs, group, radio;
    GetWindowRect(Control(IDC_LIST_PAGECONTROL), &tabs);
    GetWindowRect(Control(IDC_LIST_RADIOGROUP1), &group);
    GetWindowRect(Control(IDC_LIST_RADIOGROUP1_0), &radio);
    // The page's body below the mode group, and the empty end of a radio button's row.
    const Colour page = screen.At(group.left + 4, (group.bottom + tabs.bottom) / 2);
    const Colour row = screen.At(radio.right - 3, (radio.top + radio.bottom) / 2);
    EXPECT_EQ(row, page) << "radio row " << int(row.r) << "," << int(row.g) << "," << int(row.b) << " on a page of "
                         << int(page.r) << "," << int(page.g) << "," << int(page.b);

    // The tab control repainting its body alone leaves the controls on it as they are.
    RedrawWindow(Control(IDC_LIST_PAGECONTROL), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Screenshot("list_window_page_after_the_tabs_repaint");
    const BmpImage after = CaptureScreen();
    const int middle = (radio.top + radio.bottom) / 2;
    bool drawn = false;
    for (int x = radio.left; x < radio.left + 14; ++x) drawn = drawn || !(after.At(x, middle) == page);
    EXPECT_TRUE(drawn) << "the mode group's first button is gone once the tab control has repainted";
}

// The title bar shows the program's icon, as the main window's does, not the system's stand-in for a
// window without one. The list window's frame, which the user can drag, is thicker than the main
// window's by a known amount; past that the icon stands at the same place in each, found as the square
// that agrees best.
TEST_F(ListWindowTest, TheTitleBarShowsTheProgramsIcon) {
    Start({"A.BMP0"});
    HWND main = WaitForWindow(L"TMAIN", changer->Id());
    Screenshot("list_window_title_icon", main);
    const BmpImage screen = CaptureScreen();
    RECT own{}, mains{};
    GetWindowRect(list, &own);
    GetWindowRect(main, &mains);
    const int size = GetSystemMetrics(SM_CXSMICON);
    const int reach = GetSystemMetrics(SM_CYCAPTION);
    const int thicker = GetSystemMetrics(SM_CXSIZEFRAME) - GetSystemMetrics(SM_CXFIXEDFRAME);
    own.left += thicker;
    own.top += GetSystemMetrics(SM_CYSIZEFRAME) - GetSystemMetrics(SM_CYFIXEDFRAME);
    int best = 0;
    for (int dy = 0; dy + size <= reach + 4; ++dy) {
        for (int dx = 0; dx < reach; ++dx) {
            int same = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    same += screen.At(own.left + dx + x, own.top + dy + y) ==
                            screen.At(mains.left + dx + x, mains.top + dy + y);
                }
            }
            best = std::max(best, same);
        }
    }
    EXPECT_GE(best, size * size / 2) << "pixels of the icon that match the main window's: " << best;
}

// "壁紙登録" on a picture that has gone passes on to the next one, and the mode group shows the mode
// of the entry that is now selected and on the desktop.
TEST_F(ListWindowTest, SettingAGonePictureShowsTheModeOfTheOneSetInstead) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteBmp(folder + "B.BMP", test::FlatPicture(8, 8, {0, 200, 0}));
    Start({"A.BMP0", "GONE.BMP2", "B.BMP1"});
    SelectRow(IDC_LIST_LISTBOX1, 1);
    ASSERT_TRUE(Checked(IDC_LIST_RADIOGROUP1_2));
    Click(Control(IDC_LIST_BUTTON2));
    ASSERT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") == folder + "B.BMP"; }, 5s));
    // The window shows the lists again once the change has ended.
    const std::vector<std::wstring> left{Path("A.BMP"), Path("B.BMP")};
    EXPECT_TRUE(WaitUntil(
        [&] {
            HWND box = Control(IDC_LIST_LISTBOX1);
            return ListBoxItems(box) == left && ListBoxSelection(box) == 1;
        },
        5s));
    EXPECT_TRUE(WaitUntil([&] { return Checked(IDC_LIST_RADIOGROUP1_1); }, 5s)) << "B is tiled";
    EXPECT_FALSE(Checked(IDC_LIST_RADIOGROUP1_2));
    Screenshot("list_window_gone_picture_passed_over");
}

// The open window follows "次" on the main window: the entry on the desktop is the one selected, and
// the mode group shows its mode, so "壁紙登録" sets the picture the window shows.
TEST_F(ListWindowTest, TheOpenWindowShowsTheEntryAChangeElsewhereSet) {
    for (const char* name : {"A.BMP", "B.BMP", "C.BMP"}) WriteBmp(folder + name, test::FlatPicture(8, 8, {0, 0, 200}));
    Start({"A.BMP0", "B.BMP1", "C.BMP0"});
    SelectRow(IDC_LIST_LISTBOX1, 0);
    ASSERT_TRUE(Checked(IDC_LIST_RADIOGROUP1_0));
    NextOnTheMainWindow("B.BMP");
    HWND box = Control(IDC_LIST_LISTBOX1);
    EXPECT_TRUE(WaitUntil([&] { return ListBoxSelectedRows(box) == std::vector<int>{1}; }, 5s))
        << "selected: " << testing::PrintToString(ListBoxSelectedRows(box));
    EXPECT_TRUE(WaitUntil([&] { return Checked(IDC_LIST_RADIOGROUP1_1); }, 5s)) << "B is tiled";
    EXPECT_EQ(ListBoxItems(box).size(), 3u);
    Screenshot("list_window_follows_next", WaitForWindow(L"TMAIN", changer->Id()));
}

// With weekday lists in use the change draws from today's list, shown on the page "壁紙候補"; the
// weekday page holds its own copy of the day being edited: its unsaved deletion and the multiple
// selection the user is making stay through a change.
TEST_F(ListWindowTest, AChangeElsewhereLeavesTheWeekdayPagesEditsAlone) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::vector<std::string> lines{"A.BMP0", "B.BMP1", "C.BMP0", "D.BMP0"};
    std::string today;
    for (const std::string& line : lines) {
        WriteBmp(folder + line.substr(0, 5), test::FlatPicture(8, 8, {0, 200, 200}));
        today += folder + line + "\r\n";
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    WriteFileBytes(folder + kDays[now.wDayOfWeek] + "_List.Dat", today);
    Start(lines, {}, {{"UseWeekList", "1"}});
    ShowPage(1);
    HWND week = Control(IDC_LIST_LISTBOX4);
    ASSERT_EQ(ListBoxItems(week).size(), 4u);
    SelectRow(IDC_LIST_LISTBOX4, 0);
    Click(Control(IDC_LIST_BITBTN2));
    const std::vector<std::wstring> edited{Path("B.BMP"), Path("C.BMP"), Path("D.BMP")};
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(week) == edited; }, 5s));
    SelectRow(IDC_LIST_LISTBOX4, 0);
    CtrlClickRow(IDC_LIST_LISTBOX4, 2);
    ASSERT_EQ(ListBoxSelectedRows(week), (std::vector<int>{0, 2}));

    NextOnTheMainWindow("B.BMP");
    HWND active = Control(IDC_LIST_LISTBOX1);
    EXPECT_TRUE(WaitUntil([&] { return ListBoxSelectedRows(active) == std::vector<int>{1}; }, 5s));
    EXPECT_TRUE(Checked(IDC_LIST_RADIOGROUP1_1));
    EXPECT_EQ(ListBoxItems(week), edited);
    EXPECT_EQ(ListBoxSelectedRows(week), (std::vector<int>{0, 2}));
    Screenshot("list_window_weekday_edits_through_a_change", WaitForWindow(L"TMAIN", changer->Id()));
}

TEST_F(ListWindowTest, AddedPicturesTakeTheChosenModeAndOkWritesTheList) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    for (const char* name : {"D.JPG", "E.BMP"}) WriteFileBytes(folder + name, "picture");
    Start({"A.BMP0"});
    SelectRow(IDC_LIST_LISTBOX1, 0);
    Click(Control(IDC_LIST_RADIOGROUP1_2));  // "全画面": the selected line takes it too
    ASSERT_TRUE(WaitUntil([&] { return Checked(IDC_LIST_RADIOGROUP1_2); }, 5s));
    Click(Control(IDC_LIST_BITBTN1));
    HWND dialog = WaitForOpenDialog();
    ASSERT_NE(dialog, nullptr);
    Screenshot("list_window_open_dialog", dialog);
    ChooseInOpenDialog(dialog, L"\"D.JPG\" \"E.BMP\"");
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX1)).size() == 3; }, 5s));
    Click(Control(IDC_LIST_BITBTN5));
    ASSERT_TRUE(
        WaitUntil([&] { return ReadFileBytes(folder + "BMP_List.DAT").find("E.BMP") != std::string::npos; }, 5s));
    EXPECT_EQ(ReadFileBytes(folder + "BMP_List.DAT"),
              folder + "A.BMP2\r\n" + folder + "D.JPG2\r\n" + folder + "E.BMP2\r\n");
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) == FALSE; }, 5s)) << "決定 closes the window";
}

TEST_F(ListWindowTest, TheOpenDialogOffersWhatElseIsReadAndRefusesWhatNothingReads) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    const std::string build = Narrow(BuildFolder()) + "\\";
    WriteFileBytes(folder + "ifwebp.spi", ReadFileBytes(build + "plugins\\ifwebp.spi"));
    WriteFileBytes(folder + "SPI.DAT", folder + "ifwebp.spi\r\n");
    for (const char* name : {"P.PNG", "Q.WEBP", "R.XYZ"}) WriteFileBytes(folder + name, "picture");
    Start({"A.BMP0"});
    Click(Control(IDC_LIST_BITBTN1));
    HWND dialog = WaitForOpenDialog();
    ASSERT_NE(dialog, nullptr);
    HWND filter = GetDlgItem(dialog, kFilterField);
    std::vector<std::wstring> pieces;
    for (LRESULT i = 0, n = SendMessageW(filter, CB_GETCOUNT, 0, 0); i < n; ++i) {
        std::wstring text(static_cast<size_t>(SendMessageW(filter, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(filter, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        pieces.push_back(text);
    }
    ASSERT_GE(pieces.size(), 3u);
    // Before the last piece: the plug-in's WebP first, then the system's formats.
    const std::wstring other = pieces[pieces.size() - 2];
    EXPECT_EQ(other.rfind(L"その他の画像(*.WEBP;", 0), 0u) << Narrow(other);
    EXPECT_NE(other.find(L"*.PNG"), std::wstring::npos);
    EXPECT_EQ(pieces.back(), L"すべてのﾌｧｲﾙ(*.*)");
    SendMessageW(filter, CB_SETCURSEL, pieces.size() - 2, 0);
    Screenshot("list_window_open_dialog_other_pictures", dialog);
    ChooseInOpenDialog(dialog, L"\"P.PNG\" \"Q.WEBP\" \"R.XYZ\"");
    auto box = WaitForMessageBox(changer->Id(), 10s);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"画像フォーマットが認識できません [" + Widen(folder) + L"R.XYZ]");
    PressButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX1)).size() == 3; }, 5s));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)),
              (std::vector<std::wstring>{Path("A.BMP"), Path("P.PNG"), Path("Q.WEBP")}));
}

TEST_F(ListWindowTest, CancelThrowsTheEditsAwayAndClosesTheWindow) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteBmp(folder + "B.BMP", test::FlatPicture(8, 8, {0, 200, 0}));
    Start({"A.BMP0", "B.BMP0"});
    SelectRow(IDC_LIST_LISTBOX1, 1);
    Click(Control(IDC_LIST_BITBTN2));
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX1)).size() == 1; }, 5s));
    Click(Control(IDCANCEL));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(list) == FALSE; }, 5s)) << "キャンセル closes the window";
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)).size(), 2u) << "the deleted candidate is back";
    EXPECT_EQ(ReadFileBytes(folder + "BMP_List.DAT"), folder + "A.BMP0\r\n" + folder + "B.BMP0\r\n");
}

TEST_F(ListWindowTest, TheMusicPageOffersMusicAndStoresNamesWithoutAMode) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteFileBytes(folder + "S.MID", kMidi);
    Start({"A.BMP0"});
    ShowPage(2);
    Click(Control(IDC_LIST_BITBTN1));
    HWND dialog = WaitForOpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(WindowText(GetDlgItem(dialog, kFilterField)), L"MIDIﾃﾞｰﾀ (*.MID)");
    ChooseInOpenDialog(dialog, L"S.MID");
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX2)).size() == 1; }, 5s));
    Click(Control(IDC_LIST_BITBTN5));
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(folder + "BGM_List.DAT").empty(); }, 5s));
    EXPECT_EQ(ReadFileBytes(folder + "BGM_List.DAT"), folder + "S.MID\r\n");
}

TEST_F(ListWindowTest, ButtonsThatNeedASelectionSaySo) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    Start({"A.BMP0"});
    SendMessageW(Control(IDC_LIST_LISTBOX1), LB_SETSEL, FALSE, -1);
    SendMessageW(list, WM_COMMAND, MAKEWPARAM(IDC_LIST_LISTBOX1, LBN_SELCHANGE), LPARAM(Control(IDC_LIST_LISTBOX1)));
    EXPECT_EQ(ClickForBox(IDC_LIST_BITBTN2), L"削除したいファイルを選んでください。");
    EXPECT_EQ(ClickForBox(IDC_LIST_BITBTN3), L"順番を変更したいファイルを選んでください。");
    EXPECT_EQ(ClickForBox(IDC_LIST_BUTTON1), L"表示したいファイルを選んでください。");
    EXPECT_EQ(ClickForBox(IDC_LIST_BITBTN7, IDNO), L"全ファイルリストを消去します。\nよろしいですか？");
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)).size(), 1u);
    ShowPage(2);
    EXPECT_EQ(ClickForBox(IDC_LIST_BITBTN8), L"テスト演奏したいファイルを選んでください。");
}

// Ctrl+Tab and Ctrl+Shift+Tab step through the pages, round, whichever control has the focus.
TEST_F(ListWindowTest, CtrlTabChangesPages) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    Start({"A.BMP0"});
    SetForegroundWindow(list);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == list; }));
    HWND tabs = Control(IDC_LIST_PAGECONTROL);
    const int lists[] = {IDC_LIST_LISTBOX1, IDC_LIST_LISTBOX4, IDC_LIST_LISTBOX2};
    const struct {
        bool back;
        LRESULT page;
    } steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.page);
        PressCtrlTab(step.back);
        ASSERT_TRUE(WaitUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == step.page; }, 5s));
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(Control(lists[step.page])) != FALSE; }, 5s));
    }
}

// The first "追加" opens in the user's pictures folder, and the dialog shows a small picture of the
// file selected in it.
TEST_F(ListWindowTest, TheOpenDialogStartsInThePicturesFolderAndPreviewsTheSelectedFile) {
    wchar_t pictures[MAX_PATH] = L"";
    ASSERT_TRUE(SUCCEEDED(
        SHGetFolderPathW(nullptr, CSIDL_MYPICTURES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, pictures)));
    const std::string red = Narrow(pictures) + "\\VEKRED.BMP";
    WriteBmp(red, test::FlatPicture(64, 32, {220, 30, 30}));
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {0, 200, 0}));
    Start({"A.BMP0"}, {}, {{"Initial", ""}});
    Click(Control(IDC_LIST_BITBTN1));
    HWND dialog = WaitForOpenDialog();
    ASSERT_NE(dialog, nullptr);

    // The first file selected with the keyboard, as a user walks the list.
    HWND view =
        FindWindowExW(FindWindowExW(dialog, nullptr, L"SHELLDLL_DefView", nullptr), nullptr, L"SysListView32", nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageW(view, LVM_GETITEMCOUNT, 0, 0) > 0; }, 5s));
    PostMessageW(view, WM_KEYDOWN, VK_HOME, 0);
    HWND pane = nullptr;
    for (HWND page = FindWindowExW(dialog, nullptr, L"#32770", nullptr); page && !pane;
         page = FindWindowExW(dialog, page, L"#32770", nullptr)) {
        pane = GetDlgItem(page, IDC_LIST_OPEN_PREVIEW);
    }
    ASSERT_NE(pane, nullptr) << "the preview pane";
    RECT box = ClientRectOnScreen(pane);
    EXPECT_TRUE(WaitUntil(
        [&] {
            const BmpImage screen = CaptureScreen();
            return screen.At((box.left + box.right) / 2, (box.top + box.bottom) / 2) == Colour{220, 30, 30};
        },
        5s))
        << "the red picture in the pane";
    Screenshot("list_window_open_dialog_preview", dialog);

    ChooseInOpenDialog(dialog, L"VEKRED.BMP");
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX1)).size() == 2; }, 5s));
    std::wstring added = Widen(red);
    CharUpperBuffW(added.data(), static_cast<DWORD>(added.size()));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)).back(), added) << "from the pictures folder";
    DeleteFileA(red.c_str());
}

// "曜日確定" says what it saved.
TEST_F(ListWindowTest, ConfirmingTheDaySaysWhatItSaved) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteFileBytes(folder + "Mon_List.Dat", folder + "A.BMP0\r\n" + folder + "A.BMP1\r\n");
    Start({"A.BMP0"});
    ShowPage(1);
    Click(Control(IDC_LIST_RADIOGROUP2_2));  // "月"
    ASSERT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX4)).size() == 2; }, 5s));
    Click(Control(IDC_LIST_BITBTN10));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer->Id(), 5s);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, L"「月」の壁紙候補を保存しました (2 件)。");
    Screenshot("list_window_day_confirmed", box->window);
    PressButton(box->window, IDOK);
}

// "全削除" asks with "いいえ" as the default button, so Enter keeps the list, and each sentence of the
// question stands whole on its line.
TEST_F(ListWindowTest, DeletingAllAsksWithNoAsTheDefault) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteBmp(folder + "B.BMP", test::FlatPicture(8, 8, {0, 200, 0}));
    Start({"A.BMP0", "B.BMP0"});
    Click(Control(IDC_LIST_BITBTN7));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer->Id(), 5s);
    ASSERT_TRUE(box);
    auto isDefault = [&](int id) {
        return (GetWindowLongW(GetDlgItem(box->window, id), GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON;
    };
    EXPECT_TRUE(isDefault(IDNO));
    EXPECT_FALSE(isDefault(IDYES));
    HWND text = GetDlgItem(box->window, 0xFFFF);
    HDC dc = GetDC(text);
    HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)));
    RECT needed{};
    DrawTextW(dc, box->text.c_str(), -1, &needed, DT_CALCRECT | DT_NOPREFIX);
    SelectObject(dc, font);
    ReleaseDC(text, dc);
    RECT shown{};
    GetClientRect(text, &shown);
    EXPECT_GE(shown.right, needed.right) << "a line broken inside";
    Screenshot("list_window_delete_all_question", box->window);
    PostMessageW(box->window, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box->window); }, 5s));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX1)).size(), 2u);
}

TEST_F(ListWindowTest, KeysAndOrderButtonsActOnThePageInFront) {
    const char* days[] = {"Sun_List.Dat", "Mon_List.Dat", "Tue_List.Dat", "Wed_List.Dat",
                          "Thu_List.Dat", "Fri_List.Dat", "Sat_List.Dat"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteBmp(folder + "B.BMP", test::FlatPicture(8, 8, {0, 200, 0}));
    WriteFileBytes(folder + days[now.wDayOfWeek],
                   folder + "W1.BMP0\r\n" + folder + "W2.BMP0\r\n" + folder + "W3.BMP0\r\n");
    Start({"A.BMP0", "B.BMP0"});
    // Space on "壁紙候補" makes the selected candidate the wallpaper at once.
    SelectRow(IDC_LIST_LISTBOX1, 1);
    PostMessageW(Control(IDC_LIST_LISTBOX1), WM_KEYUP, VK_SPACE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") == folder + "B.BMP"; }, 5s));
    Click(Control(IDC_LIST_BITBTN3));  // "上へ"
    EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX1)).front() == Path("B.BMP"); }, 5s));
    EXPECT_EQ(ListBoxSelection(Control(IDC_LIST_LISTBOX1)), 0);

    ShowPage(1);
    ASSERT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX4)).size(), 3u);
    SelectRow(IDC_LIST_LISTBOX4, 1);
    WriteDesktopValue("WallPaper", folder + "A.BMP");
    PostMessageW(Control(IDC_LIST_LISTBOX4), WM_KEYUP, VK_SPACE, 0);  // nothing on this page
    PostMessageW(Control(IDC_LIST_LISTBOX4), WM_KEYUP, VK_DELETE, 0);
    EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX4)).size() == 2; }, 5s));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX4)), (std::vector<std::wstring>{Path("W1.BMP"), Path("W3.BMP")}));
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "A.BMP");
}

// Started from another folder, as a log-on start or a shortcut does, the changer finds today's list in
// its own folder as the list window is made: the weekday page shows it, and "曜日確定" keeps it.
TEST_F(ListWindowTest, StartedFromAnotherFolderTheWeekdayPageShowsTodaysListAndKeepsIt) {
    const char* days[] = {"Sun_List.Dat", "Mon_List.Dat", "Tue_List.Dat", "Wed_List.Dat",
                          "Thu_List.Dat", "Fri_List.Dat", "Sat_List.Dat"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string today = folder + days[now.wDayOfWeek];
    const std::string lines = folder + "W1.BMP0\r\n" + folder + "W2.BMP3\r\n";
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteFileBytes(today, lines);
    wchar_t windows[MAX_PATH];
    ASSERT_TRUE(GetWindowsDirectoryW(windows, MAX_PATH));
    startedFrom = windows;
    Start({"A.BMP0"});
    ShowPage(1);
    EXPECT_TRUE(Checked(IDC_LIST_RADIOGROUP2_0 + now.wDayOfWeek + 1));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX4)), (std::vector<std::wstring>{Path("W1.BMP"), Path("W2.BMP")}));
    Screenshot("list_window_weekday_started_elsewhere");
    // "曜日確定": its report comes once the day's file is written.
    Click(Control(IDC_LIST_BITBTN10));
    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer->Id(), 5s);
    ASSERT_TRUE(box);
    PressButton(box->window, IDOK);
    EXPECT_EQ(ReadFileBytes(today), lines);
}

// The template and the lists' own font grow with the screen's DPI, in proportion.
TEST_F(ListWindowTest, TheWindowAndItsListFontScaleWithTheDpi) {
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    Start({"A.BMP0"});
    RECT normal{};
    GetClientRect(list, &normal);
    const LRESULT normalRow = SendMessageW(Control(IDC_LIST_LISTBOX1), LB_GETITEMHEIGHT, 0, 0);
    PostMessageW(WaitForWindow(L"TMAIN", changer->Id()), WM_CLOSE, 0, 0);
    ASSERT_TRUE(changer->WaitForExit(10s));
    changer.reset();

    ScreenDpi dpi(144);
    Start({"A.BMP0"});
    RECT large{};
    GetClientRect(list, &large);
    const LRESULT largeRow = SendMessageW(Control(IDC_LIST_LISTBOX1), LB_GETITEMHEIGHT, 0, 0);
    Screenshot("list_window_144dpi");
    EXPECT_NEAR(double(large.right) / normal.right, 1.5, 0.1);
    EXPECT_NEAR(double(large.bottom) / normal.bottom, 1.5, 0.1);
    EXPECT_NEAR(double(largeRow) / normalRow, 1.5, 0.25);
}

// Left half red, right half blue.
Bitmap Halves(int w, int h) {
    Bitmap picture = test::FlatPicture(w, h, {220, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = w / 2; x < w; ++x) {
            uint8_t* pixel = picture.Row(y) + x * 3;
            pixel[0] = 220, pixel[1] = 0, pixel[2] = 0;  // B, G, R
        }
    }
    return picture;
}

TEST_F(ListWindowTest, PreviewShowsEachModeFullScreenAndLeavesTheWallpaperFileAlone) {
    WriteBmp(folder + "P0.BMP", Halves(1024, 768));
    WriteBmp(folder + "P1.BMP", Halves(100, 60));
    WriteBmp(folder + "P3.BMP", Halves(400, 200));
    WriteFileBytes(folder + "VEKTEMP.BMP", "the desktop's own wallpaper");
    Start({"P0.BMP0", "P1.BMP1", "P3.BMP3"});
    const Colour red{220, 0, 0}, blue{0, 0, 220}, black{0, 0, 0};
    struct Case {
        int row;
        const char* name;
        std::vector<std::pair<POINT, Colour>> pixels;
    } cases[] = {
        // The central 800 x 600 part of the 1024 x 768 picture: its middle column at x 400.
        {0, "preview_mode0", {{{399, 300}, red}, {{400, 300}, blue}, {{0, 0}, red}, {{799, 599}, blue}}},
        // 100 x 60 tiles from the top-left corner.
        {1, "preview_mode1", {{{25, 30}, red}, {{75, 30}, blue}, {{125, 90}, red}, {{775, 570}, blue}}},
        // Fitted to 800 x 400, centred: black bands above and below.
        {2, "preview_mode3", {{{399, 300}, red}, {{400, 300}, blue}, {{400, 50}, black}, {{400, 550}, black}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRow(IDC_LIST_LISTBOX1, c.row);
        Click(Control(IDC_LIST_BUTTON1));
        HWND viewer = WaitForWindow(L"TSCRN", changer->Id());
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(viewer) != FALSE; }, 5s));
        const auto& [at, colour] = c.pixels.front();
        EXPECT_TRUE(WaitUntil([&, at = at, colour = colour] { return CaptureScreen().At(at.x, at.y) == colour; }, 5s));
        Screenshot(c.name, viewer);
        const BmpImage screen = CaptureScreen();
        for (const auto& [point, expected] : c.pixels) {
            EXPECT_EQ(screen.At(point.x, point.y), expected) << point.x << "," << point.y;
        }
        PostMessageW(viewer, WM_KEYDOWN, VK_SPACE, 0);
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(viewer); }, 5s));
    }
    EXPECT_EQ(ReadFileBytes(folder + "VEKTEMP.BMP"), "the desktop's own wallpaper");
}

TEST_F(ListWindowTest, TestPlaySkipsAMissingPiecePlaysTheNextAndStops) {
    MciStandIn sequencer(L"sequencer", 0);
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteFileBytes(folder + "B.MID", kMidi);
    Start({"A.BMP0"}, {"GONE.MID", "B.MID"}, {{"Auto_LDel", "1"}});
    ShowPage(2);
    SelectRow(IDC_LIST_LISTBOX2, 0);
    Click(Control(IDC_LIST_BITBTN8));
    ASSERT_TRUE(WaitUntil([&] { return sequencer.Log().size() >= 2; }, 15s))
        << ListBoxItems(Control(IDC_LIST_LISTBOX2)).size();
    EXPECT_EQ(sequencer.Opened(), (std::vector<std::string>{folder + "B.MID"}));
    EXPECT_TRUE(WaitUntil([&] { return ListBoxItems(Control(IDC_LIST_LISTBOX2)).size() == 1; }, 5s));
    Click(Control(IDC_LIST_BITBTN9));
    ASSERT_TRUE(WaitUntil([&] { return sequencer.Log().size() >= 4; }, 15s));
    EXPECT_EQ(sequencer.Log(),
              (std::vector<std::string>{"open sequencer " + folder + "B.MID", "play", "stop", "close"}));
    EXPECT_EQ(ReadFileBytes(folder + "BGM_List.DAT"), folder + "GONE.MID\r\n" + folder + "B.MID\r\n");
}

// A piece whose path runs past the 260 characters of the ANSI functions is there all the same: it is
// played, not passed over as missing and dropped from the list.
TEST_F(ListWindowTest, TestPlayFindsAPieceWhosePathRunsPastTheAnsiLimit) {
    MciStandIn sequencer(L"sequencer", 0);
    WriteBmp(folder + "A.BMP", test::FlatPicture(8, 8, {200, 0, 0}));
    WriteFileBytes(folder + "B.MID", kMidi);
    std::wstring deep, made = L"\\\\?\\" + Widen(folder);
    for (int i = 0; i < 24; ++i) {
        deep += L"長い名前の音楽フォルダ\\";
        made += L"長い名前の音楽フォルダ\\";
        ASSERT_TRUE(CreateDirectoryW(made.c_str(), nullptr));
    }
    HANDLE piece = CreateFileW((made + L"SONG.MID").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(piece, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(piece, kMidi.data(), static_cast<DWORD>(kMidi.size()), &written, nullptr);
    CloseHandle(piece);
    const std::string longPiece = Narrow(deep) + "SONG.MID";
    ASSERT_GT(Widen(folder + longPiece).size(), size_t{MAX_PATH});

    Start({"A.BMP0"}, {longPiece, "B.MID"}, {{"Auto_LDel", "1"}});
    ShowPage(2);
    SelectRow(IDC_LIST_LISTBOX2, 0);
    Click(Control(IDC_LIST_BITBTN8));
    ASSERT_TRUE(WaitUntil([&] { return sequencer.Log().size() >= 2; }, 15s));
    EXPECT_EQ(sequencer.Opened(), (std::vector<std::string>{folder + longPiece}));
    EXPECT_EQ(ListBoxItems(Control(IDC_LIST_LISTBOX2)).size(), 2u);
    Click(Control(IDC_LIST_BITBTN9));
    EXPECT_TRUE(WaitUntil([&] { return sequencer.Log().size() >= 4; }, 15s));
}

}  // namespace
}  // namespace vek::e2e
