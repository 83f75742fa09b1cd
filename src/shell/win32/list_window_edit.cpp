// The buttons of the candidate list window and what a click in its lists and groups does.
#include "shell/win32/list_window.h"

#include "resources/list_window_ids.h"

namespace vek::win32 {

void ListWindow::BitBtn2Click() {
    const ListPage page = PageInFront();
    const std::vector<int> rows = SelectedRows(page);
    if (rows.empty()) {
        // Deleting in multiple selection with nothing selected says nothing.
        if (!multiple_[int(page)]) Tell(MessageKind::Information, "削除したいファイルを選んでください。");
        return;
    }
    DeleteEntries(Lists(), page, multiple_[int(page)] ? rows : std::vector<int>{rows.front()});
    Refresh();
}

void ListWindow::BitBtn7Click() {
    if (boxes_.Show(MessageKind::Information, "全ファイルリストを消去します。よろしいですか？",
                    MessageButtons::YesNo) != MessageAnswer::Yes) {
        return;
    }
    ClearPage(Lists(), PageInFront());
    Refresh();
}

void ListWindow::MoveClick(int delta) {
    if (!MoveSelected(Lists(), PageInFront(), delta)) {
        Tell(MessageKind::Information, "順番を変更したいファイルを選んでください。");
        return;
    }
    Refresh();
}

void ListWindow::Button1Click(ListPage page) {
    TCandidateList& list = page == ListPage::Weekday ? Lists().weekPage : Lists().active;
    if (list.Current() < 0) {
        Tell(MessageKind::Information, "表示したいファイルを選んでください。");
        return;
    }
    const std::string path = list.Path(list.Current());
    const TDisplayMode mode = list.Mode(list.Current());
    viewer_.OpenForViewing();
    viewer_.ShowPicture(app_.ComposePreview(path, mode));
}

void ListWindow::Button2Click() {
    if (Lists().active.Current() < 0) {
        Tell(MessageKind::Information, "表示したいファイルを選んでください。");
        return;
    }
    // The change shows the entry it set, in the list and the mode group: a picture that has gone is
    // passed over.
    app_.ChangeWallpaper();
}

void ListWindow::BitBtn8Click() {
    if (music_.PlaySelectedMusic() == MusicStart::NonePresent) {
        Tell(MessageKind::Information, "演奏できるファイルがありません。");
    }
    Refresh();
}

void ListWindow::BitBtn9Click() {
    music_.StopMusic();
    viewer_.ResetMouseMovement();
}

void ListWindow::ListBoxClick(ListPage page) {
    SelectOnPage(Lists(), page, ShownCurrent(page));
    if (page != ListPage::Music) ShowSelectedMode(Lists(), page);
    RefreshGroups();
}

void ListWindow::RadioGroupClick(int group, int item) {
    if (group == 2) {
        SetDaySelector(app_.ListOperations(), item);
        Refresh();
        return;
    }
    const ListPage page = group == 1 ? ListPage::Wallpaper : ListPage::Weekday;
    if (std::optional<TDisplayMode> mode = ModeFromIndex(item))
        ChooseMode(Lists(), page, *mode, [this] { app_.SyncSelectionToDesktop(); });
    Refresh();
}

}  // namespace vek::win32
