#pragma once
// The rules of the candidate list window "壁紙の候補": what its buttons, keys, drops, groups and the
// open dialog do to the lists, the messages they give, and the state it starts from as it is made and
// as it shows. The window reads its boxes, calls one of these and shows the lists again.
#include <optional>
#include <string>
#include <vector>

#include "music/changer_music.h"
#include "platform/message_box.h"
#include "shell/list_window_actions.h"
#include "shell/list_window_host.h"

namespace vek {

class ListWindowRules {
public:
    ListWindowRules(ListWindowHost& host, MessageBoxes& boxes, ChangerMusic& music)
        : host_(host), boxes_(boxes), music_(music) {}

    const CandidateLists& Lists() const { return host_.ListOperations().lists; }
    // The window follows the changes made elsewhere from its creation to its end.
    void FollowChanges(std::function<void()> follow) { host_.SetChangeFollower(std::move(follow)); }
    int HelpContext() const { return Lists().helpContext; }
    unsigned CodePage() const { return host_.ListOperations().services.codePage.Number(); }

    // The form's creation, at start: no change counted since, and the day selector on today.
    void Created();
    // As the window shows: no interval change runs under the user's edits, the desktop's candidate is
    // selected, and without a current entry the mode group shows tiled. Returns which controls the
    // weekday lists leave usable.
    ListAccess Shown(bool weekPageInFront);
    void Closed();
    // OK keeps the edits (false when the user kept a list file that the window had not shown: the
    // window then stays open); Cancel (or Esc) loads the lists again; "曜日確定" writes the weekday page.
    bool Keep();
    void Discard();
    void SaveWeekday();

    // Each of these three returns whether it acted, so that the window shows the lists again.
    // "削除": in multiple selection every selected row, else the first one alone. With nothing
    // selected single selection says so and multiple selection says nothing.
    bool Delete(ListPage page, const std::vector<int>& selected, bool multipleSelection);
    // "全削除", after the user's yes.
    bool Clear(ListPage page);
    // "↑" (-1) and "↓" (+1) move the selected entry; without one that is said.
    bool Move(ListPage page, int delta);
    // A click in the page's list makes `current` its current entry; a candidate page's mode group
    // shows its mode.
    void Select(ListPage page, int current);
    // A candidate page's mode group.
    void ChooseMode(ListPage page, TDisplayMode mode);
    // The day selector of the page "曜日別壁紙候補".
    void ChooseDay(int dayIndex);

    // "表示": the page's current entry; without one that is said and there is none.
    std::optional<TCandidateEntry> EntryToView(ListPage page);
    PreviewPicture ComposePreview(const TCandidateEntry& entry);
    // The open dialog's small picture of the file it has selected.
    std::optional<Bitmap> Thumbnail(const std::string& path, int width, int height) {
        return host_.ComposeThumbnail(path, width, height);
    }
    // "壁紙登録" (or Space) sets the current entry of the page "壁紙候補" as the wallpaper.
    void SetAsWallpaper();
    // "演奏" plays the selected music, and says so when none of it is present; "停止" stops it.
    void PlayMusic();
    void StopMusic() { music_.StopMusic(); }

    // The open dialog of "追加": it opens in the folder it last took files from (before the first, the
    // user's pictures folder, or the Windows folder without one), with the music filter on the music
    // page and the pictures' filter elsewhere.
    std::string OpenDialogFolder() const;
    const std::string& PictureFilter() const { return host_.PictureFilter(); }
    // Its names go to the page in front, and their folder is where it opens next. A picture that no
    // reader takes is refused with the loader's message of an unrecognised format.
    void AddChosen(ListPage page, const std::vector<std::string>& names);
    // A dropped file goes by its kind; a kind that cannot be used is said.
    void AddDropped(ListPage page, const std::string& name);

    // A message of the window, with OK.
    void Tell(const std::string& text, MessageKind kind = MessageKind::Information);

private:
    CandidateLists& MutableLists() { return host_.ListOperations().lists; }

    ListWindowHost& host_;
    MessageBoxes& boxes_;
    ChangerMusic& music_;
};

}  // namespace vek
