// The options window's five pages: one table between the controls and their record, the enabling
// rules, the port list with its check marks and the plug-in list.
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <iterator>

#include "platform/win32/dialog_data.h"
#include "platform/win32/dpi.h"
#include "platform/win32/list_box_rows.h"
#include "platform/win32/wide_text.h"
#include "resources/options_window_ids.h"
#include "shell/win32/options_window.h"

namespace vek::win32 {
namespace {

using C = OptionsControls;

// Each row ties a control to its field in the record. SettingsToControls and ReadControls share
// the table, so an option added here is both filled and read. The port marks are not in it: they
// go through the scheduler. The table is built at the first call and kept.
const DialogData<C>& OptionsTable() {
    static const DialogData<C> table =
        DialogData<C>()
            .Check(IDC_MODE_CHECKBOX3, &C::CheckBox3)
            .Radio(&C::RadioButton1, {{IDC_MODE_RADIOBUTTON1, true}, {IDC_MODE_RADIOBUTTON2, false}})
            .Number(IDC_MODE_SPINEDIT4, &C::SpinEdit4, kHourRange.minimum, kHourRange.maximum, IDC_MODE_SPIN4)
            .Number(IDC_MODE_SPINEDIT5, &C::SpinEdit5, kMinuteRange.minimum, kMinuteRange.maximum, IDC_MODE_SPIN5)
            .Number(IDC_MODE_SPINEDIT6, &C::SpinEdit6, kHourRange.minimum, kHourRange.maximum, IDC_MODE_SPIN6)
            .Number(IDC_MODE_SPINEDIT7, &C::SpinEdit7, kMinuteRange.minimum, kMinuteRange.maximum, IDC_MODE_SPIN7)
            .Number(IDC_MODE_SPINEDIT3, &C::SpinEdit3, kIntervalRange.minimum, kIntervalRange.maximum, IDC_MODE_SPIN3)
            .Check(IDC_MODE_CHECKBOX4, &C::CheckBox4)
            .Check(IDC_MODE_CHECKBOX6, &C::CheckBox6)
            .Check(IDC_MODE_CHECKCENTERPROB, &C::CheckCenterProb)
            .Check(IDC_MODE_CB_AUTOUPDATE, &C::CB_AutoUpdate)
            .Check(IDC_MODE_CB_UNIFOLDER, &C::CB_UniFolder)
            .Check(IDC_MODE_CHECKBOX2, &C::CheckBox2)
            .Number(IDC_MODE_SPINEDIT1, &C::SpinEdit1, kSlideRange.minimum, kSlideRange.maximum, IDC_MODE_SPIN1)
            .Number(IDC_MODE_SPINEDIT2, &C::SpinEdit2, kSaverMinutesRange.minimum, kSaverMinutesRange.maximum,
                    IDC_MODE_SPIN2)
            .Check(IDC_MODE_CHECKBOX7, &C::CheckBox7)
            .Radio(&C::RadioGroup1, {{IDC_MODE_RADIOGROUP1_0, kOrderItemRandom},
                                     {IDC_MODE_RADIOGROUP1_1, kOrderItemList},
                                     {IDC_MODE_RADIOGROUP1_2, kOrderItemRound}})
            .Check(IDC_MODE_CHECKBOX5, &C::CheckBox5)
            .Radio(&C::RadioGroup2, {{IDC_MODE_RADIOGROUP2_0, 0},
                                     {IDC_MODE_RADIOGROUP2_1, 1},
                                     {IDC_MODE_RADIOGROUP2_2, 2},
                                     {IDC_MODE_RADIOGROUP2_3, 3}})
            .Check(IDC_MODE_MANUDECCHECK, &C::ManuDecCheck)
            .Check(IDC_MODE_CB_WEEKLIST, &C::CB_WeekList)
            .Radio(&C::MonitorGroup, {{IDC_MODE_MONITORGROUP_0, MonitorChoice::EachOwn},
                                      {IDC_MODE_MONITORGROUP_1, MonitorChoice::Same},
                                      {IDC_MODE_MONITORGROUP_2, MonitorChoice::Span}})
            .Check(IDC_MODE_CHECKBOX1, &C::CheckBox1)
            .Check(IDC_MODE_CB_FULLSCREEN, &C::CB_FullScreen)
            .Check(IDC_MODE_CB_BATTERY, &C::CB_Battery)
            .Check(IDC_MODE_CB_HOTKEYS, &C::CB_HotKeys)
            .HotKey(IDC_MODE_HOTKEYNEXT, &C::HotKeyNext)
            .HotKey(IDC_MODE_HOTKEYPREVIOUS, &C::HotKeyPrevious);
    return table;
}

// Each page's controls, ranges of ids in template order.
struct PageRange {
    // Both ends belong to the range, and page is the tab's index, counted from 0.
    int page, firstId, lastId;
};
// Page 0 has two entries because its hot key controls have a range of ids of their own. A control
// whose id falls in no range is not switched by ShowPage.
constexpr PageRange kPages[] = {
    {0, IDC_MODE_CHECKBOX3, IDC_MODE_PAGE1_LAST},   {1, IDC_MODE_CHECKBOX2, IDC_MODE_PAGE2_LAST},
    {2, IDC_MODE_RADIOGROUP1, IDC_MODE_PAGE3_LAST}, {0, IDC_MODE_CB_HOTKEYS, IDC_MODE_PAGE1B_LAST},
    {3, IDC_MODE_CHECKBOX1, IDC_MODE_PAGE4_LAST},   {4, IDC_MODE_LABEL8, IDC_MODE_PAGE5_LAST},
};
// The position here is the tab's index, so the order must agree with the page numbers in kPages.
constexpr const wchar_t* kPageNames[] = {L"壁紙", L"ｽｸﾘｰﾝｾｰﾊﾞｰ", L"共通", L"変更の停止", L"Susie32 Plag-in"};

// The port list's rows at 96 DPI: their height, the inset of the check box and the gap before the text.
constexpr int kPortItemHeight = 18, kPortMarkInset = 2, kPortTextGap = 4;
constexpr COLORREF kPortTextEnabled = RGB(0, 0, 0), kPortTextDisabled = RGB(0x80, 0x80, 0x80);

void EnableItems(HWND dialog, std::initializer_list<int> ids, bool enabled) {
    for (int id : ids) EnableWindow(GetDlgItem(dialog, id), enabled);
}

bool Checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

}  // namespace

// Runs once, while the window is being created. The port and plug-in lists filled here are filled
// again by FormShow at every showing.
void OptionsWindow::CreatePages() {
    for (int i = 0; i < static_cast<int>(std::size(kPageNames)); ++i) {
        // The cast is harmless because inserting a tab only reads the text; -1 means no image.
        TCITEMW item{TCIF_TEXT, 0, 0, const_cast<wchar_t*>(kPageNames[i]), 0, -1, 0};
        SendMessageW(Item(IDC_MODE_PAGECONTROL1), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    // One step of 10 that applies from second 0, so that a single click already takes the interval
    // from 30 to 40.
    UDACCEL tens{0, 10};
    SendDlgItemMessageW(hwnd(), IDC_MODE_SPIN3, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&tens));
    // WM_DPICHANGED reports only later changes, so the DPI the window starts with is applied here.
    DpiChanged(WindowDpi(hwnd()));
    FillPortList();
    FillPluginList();
    ShowPage(0);
}

// The port list draws its rows itself: their height is set, and their insets are drawn, at the DPI.
void OptionsWindow::DpiChanged(UINT dpi) {
    dpi_ = dpi;
    // In a list with rows of one height, index 0 sets the height for all of them. At 144 DPI the
    // 18 becomes 27.
    SendDlgItemMessageW(hwnd(), IDC_MODE_CHECKLISTBOX1, LB_SETITEMHEIGHT, 0, Scale(kPortItemHeight, dpi));
    InvalidateRect(Item(IDC_MODE_CHECKLISTBOX1), nullptr, TRUE);
}

// Also called from Notify after the user picks a tab. Setting the selection from code sends no
// TCN_SELCHANGE, so this does not call itself again.
void OptionsWindow::ShowPage(int page) {
    SendMessageW(Item(IDC_MODE_PAGECONTROL1), TCM_SETCURSEL, page, 0);
    for (const PageRange& range : kPages) {
        for (int id = range.firstId; id <= range.lastId; ++id) {
            if (id == IDC_MODE_BUTTON2) continue;  // never shown
            // Ids in a range without a control are passed over. SW_SHOWNA shows a control without
            // activating it.
            if (HWND control = Item(id)) ShowWindow(control, range.page == page ? SW_SHOWNA : SW_HIDE);
        }
    }
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void OptionsWindow::SettingsToControls() {
    OptionsControls shown = app_.OptionsShown();
    OptionsTable().Fill(hwnd(), shown);
    // The scheduler holds the live marks and FillPortList reads them from there, so they must be
    // set before the list is filled.
    scheduler_.SetWatchedPorts(shown.CheckListBox1);
    FillPortList();
}

OptionsControls OptionsWindow::ReadControls() const {
    OptionsControls read;
    OptionsTable().Read(hwnd(), read);
    // Taken from the scheduler, which every click on the list has already updated, and not from
    // the list's item data.
    read.CheckListBox1 = scheduler_.WatchedPorts();
    return read;
}

void OptionsWindow::UpdateChangeControls() {
    EnableItems(hwnd(),
                {IDC_MODE_RADIOBUTTON1, IDC_MODE_RADIOBUTTON2, IDC_MODE_SPINEDIT3, IDC_MODE_SPIN3, IDC_MODE_SPINEDIT4,
                 IDC_MODE_SPIN4, IDC_MODE_SPINEDIT5, IDC_MODE_SPIN5, IDC_MODE_SPINEDIT6, IDC_MODE_SPIN6,
                 IDC_MODE_SPINEDIT7, IDC_MODE_SPIN7, IDC_MODE_LABEL4, IDC_MODE_LABEL6, IDC_MODE_LABEL6_HOUR,
                 IDC_MODE_LABEL6_MINUTE, IDC_MODE_LABEL7, IDC_MODE_LABEL7_HOUR, IDC_MODE_LABEL7_MINUTE},
                Checked(hwnd(), IDC_MODE_CHECKBOX3));
}

void OptionsWindow::UpdateSaverControls() {
    const bool saver = Checked(hwnd(), IDC_MODE_CHECKBOX2);
    EnableItems(hwnd(),
                {IDC_MODE_LABEL1, IDC_MODE_LABEL2, IDC_MODE_LABEL3, IDC_MODE_LABEL5, IDC_MODE_SPINEDIT1, IDC_MODE_SPIN1,
                 IDC_MODE_SPINEDIT2, IDC_MODE_SPIN2},
                saver);
    // Empty until SetMainMenuMarks has been called, and calling an empty std::function throws.
    if (menuMarks_.saverItem) menuMarks_.saverItem(saver);
}

void OptionsWindow::UpdateHotKeyControls() {
    EnableItems(
        hwnd(),
        {IDC_MODE_LABEL_HOTKEYNEXT, IDC_MODE_HOTKEYNEXT, IDC_MODE_LABEL_HOTKEYPREVIOUS, IDC_MODE_HOTKEYPREVIOUS},
        Checked(hwnd(), IDC_MODE_CB_HOTKEYS));
}

void OptionsWindow::CB_AutoUpdateClick() {
    EnableWindow(Item(IDC_MODE_CB_UNIFOLDER), Checked(hwnd(), IDC_MODE_CB_AUTOUPDATE));
}

void OptionsWindow::CheckBox1Click() {
    EnableWindow(Item(IDC_MODE_CHECKLISTBOX1), Checked(hwnd(), IDC_MODE_CHECKBOX1));
    // The rows are drawn by DrawPortItem, which greys them by the list's enabled state, so they
    // are repainted after that state changes.
    InvalidateRect(Item(IDC_MODE_CHECKLISTBOX1), nullptr, TRUE);
}

void OptionsWindow::CheckBox7Click() {
    // Button1Click reads this flag when the slide show starts; the ticks afterwards go by the
    // music player's own state.
    testWithMusic_ = Checked(hwnd(), IDC_MODE_CHECKBOX7);
}

void OptionsWindow::RadioGroup1Click() {
    // Only the list item means a fixed order: the random and the round item both pass true. The
    // choice reaches the application at the click, without waiting for OK.
    app_.ChooseRandomOrder(!Checked(hwnd(), IDC_MODE_RADIOGROUP1_1));
}

// A click turns the item's mark over; the list then shows marks only, no selection. The probe reads
// the marks at once, also when the window is cancelled.
void OptionsWindow::CheckListBox1Click() {
    HWND list = Item(IDC_MODE_CHECKLISTBOX1);
    const int row = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
    // LB_GETCURSEL gives -1 when nothing is selected; the upper bound keeps the row inside the
    // marks.
    if (row >= 0 && row < static_cast<int>(scheduler_.WatchedPorts().size())) {
        scheduler_.ToggleWatchedPort(row);
        // Copied after the toggle, so that the row shows the scheduler's new mark: 0 becomes 1,
        // and the next click makes it 0 again.
        SendMessageW(list, LB_SETITEMDATA, row, scheduler_.WatchedPorts()[row]);
    }
    // Clearing the selection from code sends no LBN_SELCHANGE, so the mark is not turned over a
    // second time.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The items keep their marks in their item data (1 checked), which other programs can read.
void OptionsWindow::FillPortList() {
    const PortChecks& checks = scheduler_.WatchedPorts();
    HWND list = Item(IDC_MODE_CHECKLISTBOX1);
    // The list is filled more than once in the window's life; without the reset its rows would
    // double.
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (size_t row = 0; row < checks.size(); ++row) {
        // The rows must stay in the order of kWatchedPorts, so the list must not sort:
        // CheckListBox1Click uses the row number as the index of the mark. The temporary wide
        // string lives until the message returns.
        LRESULT at = SendMessageW(list, LB_ADDSTRING, 0,
                                  reinterpret_cast<LPARAM>(Utf8ToWide(kWatchedPorts[row].caption).c_str()));
        SendMessageW(list, LB_SETITEMDATA, at, checks[row]);
    }
}

void OptionsWindow::DrawPortItem(const DRAWITEMSTRUCT& item) const {
    // An item id of -1 comes when an empty list gets the focus: there is no row to draw.
    if (item.CtlID != IDC_MODE_CHECKLISTBOX1 || item.itemID == static_cast<UINT>(-1)) return;
    HDC dc = item.hDC;
    RECT row = item.rcItem;
    FillRect(dc, &row, GetSysColorBrush(COLOR_BTNFACE));
    const int inset = Scale(kPortMarkInset, dpi_);
    // The box is square, from the row's height: at 96 DPI a row of 18 less two insets of 2 leaves
    // 14. The mark then runs from 2 to 16 and the text starts at 20.
    const int box = row.bottom - row.top - 2 * inset;
    RECT mark{row.left + inset, row.top + inset, row.left + inset + box, row.top + inset + box};
    const bool enabled = IsWindowEnabled(item.hwndItem);
    UINT state = DFCS_BUTTONCHECK | (item.itemData ? DFCS_CHECKED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    DrawFrameControl(dc, &mark, DFC_BUTTON, state);
    // LB_GETTEXT is given no buffer size, so a caption in kWatchedPorts may have at most 63
    // characters.
    wchar_t text[64] = {};
    SendMessageW(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
    RECT label{mark.right + Scale(kPortTextGap, dpi_), row.top, row.right, row.bottom};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, enabled ? kPortTextEnabled : kPortTextDisabled);
    DrawTextW(dc, text, -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// Shows what Plugins() holds at the moment and scans nothing itself, so after a scan it has to be
// called again.
void OptionsWindow::FillPluginList() {
    SetListBoxRows(Item(IDC_MODE_LISTBOX1), app_.Plugins().PluginList);
    SetListBoxRows(Item(IDC_MODE_LISTBOX2), app_.Plugins().FormatRows());
}

// "plug-inファイルの調査": the folders scanned again; the list shows what was found even when the
// list file cannot be written (that error is shown after, in place of the report).
void OptionsWindow::Button3Click() {
    {
        // The destructor refills the lists whether Rescan returns or throws. The inner block ends
        // before the report, so the lists are already new when the box opens.
        struct Refill {
            OptionsWindow& window;
            ~Refill() { window.FillPluginList(); }
        } refill{*this};
        app_.Plugins().Rescan();
    }
    parts_.boxes.Show(MessageKind::Information, PluginScanReport(app_.Plugins().PluginList.size()), MessageButtons::Ok);
}

}  // namespace vek::win32
