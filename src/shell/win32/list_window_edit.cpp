// The buttons of the candidate list window and what a click in its lists and groups does.
#include "shell/win32/list_window.h"

#include "resources/list_window_ids.h"

namespace vek::win32 {

// Also run by the Delete key. The flag tells the rules whether the rows were picked with Shift or
// Ctrl.
void ListWindow::BitBtn2Click() {
    const ListPage page = PageInFront();
    if (rules_.Delete(page, SelectedRows(page), multiple_[int(page)])) Refresh();
}

void ListWindow::BitBtn7Click() {
    if (rules_.Clear(PageInFront())) Refresh();
}

void ListWindow::MoveClick(int delta) {
    if (rules_.Move(PageInFront(), delta)) Refresh();
}

void ListWindow::Button1Click(ListPage page) {
    // Without an entry to view, the viewer isn't opened at all.
    const std::optional<TCandidateEntry> entry = rules_.EntryToView(page);
    if (!entry) return;
    viewer_.OpenForViewing();
    viewer_.ShowPicture(rules_.ComposePreview(*entry));
}

void ListWindow::Button2Click() {
    rules_.SetAsWallpaper();
}

void ListWindow::BitBtn8Click() {
    rules_.PlayMusic();
    Refresh();
}

void ListWindow::BitBtn9Click() {
    rules_.StopMusic();
    viewer_.ResetMouseMovement();
}

// The caret and selection decide the current entry handed to the rules. The rows aren't refilled,
// as the box already shows the click.
void ListWindow::ListBoxClick(ListPage page) {
    rules_.Select(page, ShownCurrent(page));
    RefreshGroups();
}

// Group 2 chooses the day; groups 1 and 3 set the display mode of the wallpaper and weekday pages.
// An item that ModeFromIndex doesn't know changes nothing, and Refresh puts the buttons back.
void ListWindow::RadioGroupClick(int group, int item) {
    if (group == 2) {
        rules_.ChooseDay(item);
    } else if (std::optional<TDisplayMode> mode = ModeFromIndex(item)) {
        rules_.ChooseMode(group == 1 ? ListPage::Wallpaper : ListPage::Weekday, *mode);
    }
    Refresh();
}

}  // namespace vek::win32
