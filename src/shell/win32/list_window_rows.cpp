// What the candidate list window shows of the lists: the rows, selections and groups, after its own
// actions and while a change is made elsewhere ("次" and "前" of the main window, the notification-area
// icon's clicks and the timers move the active list's current entry, and may drop pictures that have
// gone from it).
#include "platform/win32/list_box_rows.h"
#include "resources/list_window_ids.h"
#include "shell/win32/list_window.h"

namespace vek::win32 {

void SelectOnly(HWND box, int row) {
    SendMessageW(box, LB_SETSEL, FALSE, -1);
    if (row < 0) return;
    SendMessageW(box, LB_SETSEL, TRUE, row);
    SendMessageW(box, LB_SETCARETINDEX, row, FALSE);
}

void CheckGroupItem(HWND window, int firstId, int item) {
    CheckRadioButton(window, firstId, firstId + 7, firstId + item);
}

std::vector<int> ListWindow::SelectedRows(ListPage page) const {
    HWND box = ListBoxOf(page);
    const int count = static_cast<int>(SendMessageW(box, LB_GETSELCOUNT, 0, 0));
    std::vector<int> rows(count > 0 ? count : 0);
    if (count > 0) SendMessageW(box, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(rows.data()));
    return rows;
}

void ListWindow::Refresh() {
    for (ListPage page : {ListPage::Wallpaper, ListPage::Weekday, ListPage::Music}) ShowRows(page);
    RefreshGroups();
}

// The page's box holds its list, with the list's current entry alone selected.
void ListWindow::ShowRows(ListPage page) {
    const CandidateLists& lists = rules_.Lists();
    const std::vector<std::string>& rows = page == ListPage::Wallpaper ? lists.active.Paths()
                                           : page == ListPage::Weekday ? lists.weekPage.Paths()
                                                                       : lists.music.Entries();
    HWND box = ListBoxOf(page);
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SetListBoxRows(box, rows);
    SelectOnly(box, PageSelection(lists, page));
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(box, nullptr, TRUE);
    if (page == ListPage::Wallpaper) shownActive_ = rows;
}

void ListWindow::RefreshGroups() {
    const CandidateLists& lists = rules_.Lists();
    CheckGroupItem(hwnd(), IDC_LIST_RADIOGROUP1_0, int(lists.activeMode));
    CheckGroupItem(hwnd(), IDC_LIST_RADIOGROUP3_0, int(lists.weekMode));
    if (lists.daySelector >= 0 && lists.daySelector <= 7) {
        CheckGroupItem(hwnd(), IDC_LIST_RADIOGROUP2_0, lists.daySelector);
    }
}

// Only the page "壁紙候補" shows the list the change draws from. The weekday page is another copy,
// edited for its own day, and the music page is not the change's: their rows, selections and unsaved
// edits stay as they are. A hidden window selects the desktop's candidate as it shows.
void ListWindow::FollowChange() {
    if (!IsWindowVisible(hwnd())) return;
    const TCandidateList& active = rules_.Lists().active;
    const ActiveListFollow step = FollowActiveList(shownActive_, ShownCurrent(ListPage::Wallpaper), active);
    if (step == ActiveListFollow::Refill) ShowRows(ListPage::Wallpaper);
    if (step == ActiveListFollow::Select) SelectOnly(ListBoxOf(ListPage::Wallpaper), active.Current());
    // The box now holds the current entry alone.
    if (step != ActiveListFollow::None) multiple_[int(ListPage::Wallpaper)] = false;
    CheckGroupItem(hwnd(), IDC_LIST_RADIOGROUP1_0, int(rules_.Lists().activeMode));
}

int ListWindow::ShownCurrent(ListPage page) const {
    const int caret = static_cast<int>(SendMessageW(ListBoxOf(page), LB_GETCARETINDEX, 0, 0));
    return SelectionCurrent(caret, SelectedRows(page));
}

}  // namespace vek::win32
