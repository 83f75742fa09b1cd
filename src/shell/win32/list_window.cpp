/*
 * Turns the Win32 messages of the candidate list window into calls on `rules_` and shows the
 * result in the controls. Construction only defers the dialog and readies the rules; the controls
 * come with WM_INITDIALOG, so code that touches them must run after it. A showing passes through
 * WM_SHOWWINDOW, which fits the window and asks the rules what may be edited. Keys and mouse
 * presses in child controls arrive through a subclass procedure, button and list notifications
 * through WM_COMMAND. `multiple_` carries the kind of the last list click over to a later
 * deletion.
 */
#include "shell/win32/list_window.h"

#include <commctrl.h>
#include <shellapi.h>

#include "platform/win32/common_controls.h"
#include "platform/win32/dpi.h"
#include "resources/list_window_ids.h"
#include "shell/win32/tab_pages.h"

namespace vek::win32 {

namespace {

constexpr UINT_PTR kInputSubclass = 1;
constexpr int kListFontPixels = 15;  // the lists' fixed-pitch font, at 96 DPI

// Every control of the window, in template order, tagged with its page (-1: on every page).
struct ControlPage {
    // Both ends are included, so the control IDs of a page must stay contiguous in the resource
    // header.
    int firstId, lastId, page;
};
// ShowPage leaves IDs outside these ranges alone; a new control that belongs to one page needs an
// ID inside that page's range.
constexpr ControlPage kControlPages[] = {
    {IDC_LIST_LISTBOX1, IDC_LIST_BUTTON2, 0},
    {IDC_LIST_RADIOGROUP2, IDC_LIST_BITBTN10, 1},
    {IDC_LIST_LISTBOX2, IDC_LIST_BITBTN9, 2},
};

// Keys go to the control with the focus, not to the dialog, so each child is subclassed to let the
// window see them. The message is always passed on, and the control still acts on it.
LRESULT CALLBACK InputSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR window) {
    switch (message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_LBUTTONDOWN:
            reinterpret_cast<ListWindow*>(window)->ControlInput(control, message, wParam);
            break;
        case WM_NCDESTROY:
            RemoveControlSubclass(control, &InputSubclass, kInputSubclass);
            break;
    }
    return CallNextSubclass(control, message, wParam, lParam);
}

}  // namespace

// FormCreate runs before any window exists and must not touch controls.
ListWindow::ListWindow(ListWindowHost& app,
                       ApplicationWindow& application,
                       MessageBoxes& boxes,
                       ViewerWindow& viewer,
                       ChangerMusic& music)
    : rules_(app, boxes, music), application_(application), viewer_(viewer) {
    DeferModeless(L"TFLIST", IDD_LIST_WINDOW, application.hwnd(), application.Loop());
    FormCreate();
    rules_.FollowChanges([this] { FollowChange(); });
}

ListWindow::~ListWindow() {
    // The callback captures `this`, so it is taken back before the members are destroyed.
    rules_.FollowChanges(nullptr);
}

void ListWindow::Show() {
    // View() makes the window if need be, so it has to come before the use of hwnd() below.
    ShowWindow(View(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void ListWindow::FormCreate() {
    rules_.Created();
}

// Runs inside WM_INITDIALOG. RecordLayout stays last: until it has filled the layout,
// LayOutControls returns at once, so an early WM_SIZE moves nothing.
void ListWindow::CreateView() {
    // Its title bar shows the program's icon, as the main window's does.
    application_.GiveIcons(hwnd());
    DragAcceptFiles(hwnd(), TRUE);
    StandControlsOnTabPages(hwnd(), Item(IDC_LIST_PAGECONTROL));
    const wchar_t* pages[] = {L"壁紙候補", L"曜日別壁紙候補", L"BGM候補"};
    for (int i = 0; i < 3; ++i) {
        // The tabs are inserted in the order of ListPage, because the tab index is cast straight
        // to a page. The cast only satisfies the structure's type; inserting doesn't write to the
        // text.
        TCITEMW item{TCIF_TEXT | TCIF_PARAM, 0, 0, const_cast<wchar_t*>(pages[i]), 0, -1, i};
        SendMessageW(Item(IDC_LIST_PAGECONTROL), TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    SetListFont(WindowDpi(hwnd()));
    for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        SetControlSubclass(child, &InputSubclass, kInputSubclass, reinterpret_cast<DWORD_PTR>(this));
    }
    ShowPage(ListPage::Wallpaper);
    Refresh();
    RecordLayout();
}

// The template scales with the window's DPI by itself; the lists' own font is made for it here.
void ListWindow::SetListFont(UINT dpi) {
    // A negative height asks for the character height without internal leading; at 192 DPI the 15
    // pixels become -30.
    UniqueHfont font(CreateFontW(-Scale(kListFontPixels, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, L"ＭＳ ゴシック"));
    for (int id : {IDC_LIST_LISTBOX1, IDC_LIST_LISTBOX2}) SendMessageW(Item(id), WM_SETFONT, WPARAM(font.get()), TRUE);
    // The old font is freed only here, after the boxes have been given the new one; a control
    // doesn't own its font and would otherwise draw with a deleted handle.
    listFont_ = std::move(font);
}

void ListWindow::FormShow() {
    // However the window comes up, no interval change runs under the user's edits.
    const ListAccess access = rules_.Shown(PageInFront() == ListPage::Weekday);
    EnableWindow(Item(IDC_LIST_LISTBOX1), access.activeList);
    EnableWindow(Item(IDC_LIST_LISTBOX4), access.weekList);
    // Relies on the buttons of each group having consecutive IDs in the order of the display
    // modes.
    for (int i = 0; i < kDisplayModeCount; ++i) {
        EnableWindow(Item(IDC_LIST_RADIOGROUP1_0 + i), access.activeMode);
        EnableWindow(Item(IDC_LIST_RADIOGROUP3_0 + i), access.weekMode);
    }
    Refresh();
}

// OK comes here after Keep, Cancel after Discard, and WM_CLOSE directly. The window is only
// hidden, so its controls live on for the next showing.
void ListWindow::FormClose() {
    ShowWindow(hwnd(), SW_HIDE);
    rules_.Closed();
}

void ListWindow::FormKeyDown(WPARAM key) {
    if (key == VK_F1)
        application_.ShowHelp(hwnd(), ListWindowHelpTopic(static_cast<int>(PageInFront()), rules_.HelpContext()));
}

// Acting on the release makes a held key count once, since auto-repeat sends further WM_KEYDOWN
// messages but no WM_KEYUP.
void ListWindow::FormKeyUp(WPARAM key) {
    if (key == VK_DELETE) BitBtn2Click();
    if (key == VK_SPACE && PageInFront() == ListPage::Wallpaper) Button2Click();
}

void ListWindow::ControlInput(HWND control, UINT message, WPARAM wParam) {
    if (message == WM_KEYDOWN) return FormKeyDown(wParam);
    if (message == WM_KEYUP) return FormKeyUp(wParam);
    for (ListPage page : {ListPage::Wallpaper, ListPage::Weekday, ListPage::Music}) {
        // Noted before the list box handles the press. A plain click has wParam MK_LBUTTON (1),
        // which the mask turns into 0, so false; with Ctrl it is 9, which leaves 8, so true.
        // Presses on other controls change no flag.
        if (control == ListBoxOf(page)) multiple_[int(page)] = (wParam & (MK_SHIFT | MK_CONTROL)) != 0;
    }
}

ListPage ListWindow::PageInFront() const {
    return static_cast<ListPage>(SendMessageW(Item(IDC_LIST_PAGECONTROL), TCM_GETCURSEL, 0, 0));
}

void ListWindow::ShowPage(ListPage page) {
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so calling this from WM_NOTIFY doesn't loop.
    SendMessageW(Item(IDC_LIST_PAGECONTROL), TCM_SETCURSEL, int(page), 0);
    for (const ControlPage& range : kControlPages) {
        for (int id = range.firstId; id <= range.lastId; ++id) {
            // IDs in a range without a control are skipped. SW_SHOWNA shows a control without
            // activating it.
            if (HWND control = Item(id)) ShowWindow(control, range.page == int(page) ? SW_SHOWNA : SW_HIDE);
        }
    }
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The boxes' numbers don't follow the page order: the weekday page has LISTBOX4 and the music page
// LISTBOX2.
HWND ListWindow::ListBoxOf(ListPage page) const {
    switch (page) {
        case ListPage::Wallpaper:
            return Item(IDC_LIST_LISTBOX1);
        case ListPage::Weekday:
            return Item(IDC_LIST_LISTBOX4);
        case ListPage::Music:
            return Item(IDC_LIST_LISTBOX2);
    }
    return nullptr;
}

INT_PTR ListWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CreateView();
            return TRUE;
        case WM_SHOWWINDOW:
            // wParam is nonzero when the window is being shown; hiding needs no work here.
            if (wParam) {
                FitToWorkArea();
                FormShow();
            }
            return FALSE;
        case WM_SIZE:
            // A minimised window reports an empty client area, which would collapse the controls
            // that follow its edges.
            if (wParam != SIZE_MINIMIZED) LayOutControls(LOWORD(lParam), HIWORD(lParam));
            return FALSE;
        case WM_GETMINMAXINFO:
            LimitTracking(*reinterpret_cast<MINMAXINFO*>(lParam));
            return TRUE;
        case WM_COMMAND:
            return Command(LOWORD(wParam), HIWORD(wParam));
        case WM_NOTIFY:
            // TCN_SELCHANGE arrives after the tab has changed, so PageInFront already gives the
            // new page.
            if (reinterpret_cast<NMHDR*>(lParam)->code == TCN_SELCHANGE) ShowPage(PageInFront());
            return TRUE;
        case WM_DROPFILES:
            DropFiles(TakeDroppedNames(reinterpret_cast<HDROP>(wParam)));
            return TRUE;
        case WM_KEYDOWN:
            FormKeyDown(wParam);
            return TRUE;
        case WM_KEYUP:
            FormKeyUp(wParam);
            return TRUE;
        case WM_HELP:
            return TRUE;  // F1 is FormKeyDown's
        case WM_DPICHANGED:
            SetListFont(HIWORD(wParam));
            ScaleLayout(HIWORD(wParam));
            return FALSE;  // the default handling moves and scales the window
        case WM_CLOSE:
            FormClose();
            return TRUE;
    }
    return FALSE;
}

// Returns whether the command was handled. The radio groups are tested first because their clicks
// carry BN_CLICKED too. The offset from a group's first button is the item: IDC_LIST_RADIOGROUP2_0
// + 3 becomes RadioGroupClick(2, 3).
bool ListWindow::Command(int id, int code) {
    if (id >= IDC_LIST_RADIOGROUP1_0 && id <= IDC_LIST_RADIOGROUP1_0 + 7 && code == BN_CLICKED) {
        RadioGroupClick(1, id - IDC_LIST_RADIOGROUP1_0);
    } else if (id >= IDC_LIST_RADIOGROUP2_0 && id <= IDC_LIST_RADIOGROUP2_0 + 7 && code == BN_CLICKED) {
        RadioGroupClick(2, id - IDC_LIST_RADIOGROUP2_0);
    } else if (id >= IDC_LIST_RADIOGROUP3_0 && id <= IDC_LIST_RADIOGROUP3_0 + 7 && code == BN_CLICKED) {
        RadioGroupClick(3, id - IDC_LIST_RADIOGROUP3_0);
    } else if (code == LBN_SELCHANGE) {
        if (id == IDC_LIST_LISTBOX1) ListBoxClick(ListPage::Wallpaper);
        if (id == IDC_LIST_LISTBOX4) ListBoxClick(ListPage::Weekday);
        if (id == IDC_LIST_LISTBOX2) ListBoxClick(ListPage::Music);
    } else if (code == BN_CLICKED) {
        switch (id) {
            case IDC_LIST_BITBTN1:
                BitBtn1Click();
                break;
            case IDC_LIST_BITBTN2:
                BitBtn2Click();
                break;
            case IDC_LIST_BITBTN7:
                BitBtn7Click();
                break;
            case IDC_LIST_BITBTN3:
                MoveClick(-1);
                break;
            case IDC_LIST_BITBTN4:
                MoveClick(+1);
                break;
            // OK keeps the edits and Cancel (or Esc) throws them away; either way the window is done,
            // unless the user kept a list file that the window had not shown.
            case IDC_LIST_BITBTN5: {
                const bool saved = rules_.Keep();
                // Runs even when Keep returns false, as the window then stays open and must show
                // the lists as they now are.
                Refresh();
                if (saved) FormClose();
                break;
            }
            case IDCANCEL:
                rules_.Discard();
                Refresh();
                FormClose();
                break;
            case IDC_LIST_BUTTON1:
                Button1Click(ListPage::Wallpaper);
                break;
            case IDC_LIST_WEEKIMAGE:
                Button1Click(ListPage::Weekday);
                break;
            case IDC_LIST_BUTTON2:
                Button2Click();
                break;
            case IDC_LIST_BITBTN8:
                BitBtn8Click();
                break;
            case IDC_LIST_BITBTN9:
                BitBtn9Click();
                break;
            case IDC_LIST_BITBTN10:
                rules_.SaveWeekday();
                break;
            default:
                return false;
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace vek::win32
