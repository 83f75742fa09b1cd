// The candidate list window while a change is made elsewhere: "次" and "前" of the main window, the
// notification-area icon's clicks and the timers move the active list's current entry, and may drop
// pictures that have gone from it.
#include "resources/list_window_ids.h"
#include "shell/win32/list_window.h"

namespace vek::win32 {

// Only the page "壁紙候補" shows the list the change draws from. The weekday page is another copy,
// edited for its own day, and the music page is not the change's: their rows, selections and unsaved
// edits stay as they are. A hidden window selects the desktop's candidate as it shows.
void ListWindow::FollowChange() {
    if (!IsWindowVisible(hwnd())) return;
    const TCandidateList& active = app_.lists.active;
    const ActiveListFollow step = FollowActiveList(shownActive_, ShownCurrent(ListPage::Wallpaper), active);
    if (step == ActiveListFollow::Refill) ShowRows(ListPage::Wallpaper);
    if (step == ActiveListFollow::Select) SelectOnly(ListBoxOf(ListPage::Wallpaper), active.Current());
    // The box now holds the current entry alone.
    if (step != ActiveListFollow::None) multiple_[int(ListPage::Wallpaper)] = false;
    CheckGroupItem(hwnd(), IDC_LIST_RADIOGROUP1_0, int(app_.lists.activeMode));
}

int ListWindow::ShownCurrent(ListPage page) const {
    const int caret = static_cast<int>(SendMessageW(ListBoxOf(page), LB_GETCARETINDEX, 0, 0));
    return SelectionCurrent(caret, SelectedRows(page));
}

}  // namespace vek::win32
