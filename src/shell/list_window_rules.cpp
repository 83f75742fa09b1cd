/*
 * Turns the user's actions in the candidate list window into edits of the lists that the host
 * owns. Each handler fetches those lists anew, passes the edit to a free function and tells the
 * user when nothing could be done, so no list state is held here. Edits take effect on the host's
 * lists at once: Keep saves them and Discard replaces them by loading again. Shown pauses the
 * interval timer and Closed resumes it, so the two calls belong together.
 */
#include "shell/list_window_rules.h"

#include "base/ansi_text.h"
#include "base/errors.h"
#include "picture/vekall.h"

namespace vek {

void ListWindowRules::Created() {
    ListContext& context = host_.ListOperations();
    context.lists.SyncCount = 0;
    // The selector's index is one above the clock's weekday number: weekday 3 selects index 4.
    SetDaySelector(context, context.services.clock.Now().weekday + 1);
}

ListAccess ListWindowRules::Shown(bool weekPageInFront) {
    host_.PauseIntervalTimer();
    const ListAccess access = UpdateListAccess(host_.ListOperations(), weekPageInFront);
    host_.SyncSelectionToDesktop();
    CandidateLists& lists = MutableLists();
    // Tested after the sync, because the sync can give the active list a current entry.
    if (lists.active.Current() < 0) lists.activeMode = TDisplayMode::Tiled;
    return access;
}

void ListWindowRules::Closed() {
    host_.ResumeIntervalTimer();
}

bool ListWindowRules::Keep() {
    return SaveCandidateLists(host_.ListOperations());
}

void ListWindowRules::Discard() {
    ReloadCandidateLists(host_.ListOperations());
}

void ListWindowRules::SaveWeekday() {
    SaveWeekdayList(host_.ListOperations());
}

bool ListWindowRules::Delete(ListPage page, const std::vector<int>& selected, bool multipleSelection) {
    if (selected.empty()) {
        if (!multipleSelection) Tell("削除したいファイルを選んでください。");
        return false;
    }
    // front() relies on the empty check above. With rows 2 and 5 selected, single selection
    // deletes row 2 alone.
    DeleteEntries(MutableLists(), page, multipleSelection ? selected : std::vector<int>{selected.front()});
    return true;
}

bool ListWindowRules::Clear(ListPage page) {
    // A line of its own for the question: the box would break the line anywhere to fit its width.
    if (boxes_.Show(MessageKind::Information, "全ファイルリストを消去します。\nよろしいですか？",
                    MessageButtons::YesNoDefaultNo) != MessageAnswer::Yes) {
        return false;
    }
    ClearPage(MutableLists(), page);
    return true;
}

bool ListWindowRules::Move(ListPage page, int delta) {
    if (MoveSelected(MutableLists(), page, delta)) return true;
    Tell("順番を変更したいファイルを選んでください。");
    return false;
}

void ListWindowRules::Select(ListPage page, int current) {
    SelectOnPage(MutableLists(), page, current);
    if (page != ListPage::Music) ShowSelectedMode(MutableLists(), page);
}

void ListWindowRules::ChooseMode(ListPage page, TDisplayMode mode) {
    // The qualifier reaches the free function, which this member's name would otherwise hide. The
    // sync is handed over as a callback, so the free function decides whether and when it runs.
    vek::ChooseMode(MutableLists(), page, mode, [this] { host_.SyncSelectionToDesktop(); });
}

void ListWindowRules::ChooseDay(int dayIndex) {
    SetDaySelector(host_.ListOperations(), dayIndex);
}

std::optional<TCandidateEntry> ListWindowRules::EntryToView(ListPage page) {
    // Every page but the weekday one reads the active list; a negative Current() means no entry is
    // current.
    const TCandidateList& list = page == ListPage::Weekday ? Lists().weekPage : Lists().active;
    if (list.Current() < 0) {
        Tell("表示したいファイルを選んでください。");
        return std::nullopt;
    }
    return list.Entry(list.Current());
}

PreviewPicture ListWindowRules::ComposePreview(const TCandidateEntry& entry) {
    return host_.ComposePreview(entry.Path, entry.Mode);
}

void ListWindowRules::SetAsWallpaper() {
    if (Lists().active.Current() < 0) return Tell("表示したいファイルを選んでください。");
    // The change shows the entry it set, in the list and the mode group: a picture that has gone is
    // passed over.
    host_.ChangeWallpaper();
}

void ListWindowRules::PlayMusic() {
    if (music_.PlaySelectedMusic() == MusicStart::NonePresent) Tell("演奏できるファイルがありません。");
}

std::string ListWindowRules::OpenDialogFolder() const {
    const ListContext& context = host_.ListOperations();
    if (!context.settings.Initial.empty()) return context.settings.Initial;
    const std::string pictures = context.services.files.PicturesFolder();
    return pictures.empty() ? context.services.files.WindowsFolder() : pictures;
}

void ListWindowRules::AddChosen(ListPage page, const std::vector<std::string>& names) {
    std::vector<std::string> added;
    for (const std::string& name : names) {
        // A picture no reader takes would only fail at its change: it is refused now, in the loader's words.
        if (page != ListPage::Music && !PictureReadable(host_.Formats(), name, CodePage())) {
            // Only the message gets the UTF-8 form; accepted names go to the lists unconverted.
            const std::string path = host_.ListOperations().services.codePage.AnsiToUtf8(name);
            Tell(FillTemplate("%s [%s]", {kUnrecognisedPicture, path}), MessageKind::Warning);
            // A refused picture costs one message and the loop goes on, so the remaining names are
            // still taken.
            continue;
        }
        added.push_back(name);
    }
    AddNames(MutableLists(), page, added, CodePage());
    // The first accepted name decides the folder; when every name was refused, the folder stays as
    // it was.
    if (!added.empty()) host_.SetInitialFolder(ExtractFilePath(added.front(), CodePage()));
}

void ListWindowRules::AddDropped(ListPage page, const std::string& name) {
    if (!AddDroppedFile(MutableLists(), page, name, CodePage(), host_.Formats()))
        Tell("使用できないファイル形式です。", MessageKind::Warning);
}

void ListWindowRules::Tell(const std::string& text, MessageKind kind) {
    boxes_.Show(kind, text, MessageButtons::Ok);
}

}  // namespace vek
