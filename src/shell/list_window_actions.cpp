/*
 * Carries out the list window's actions on whichever list belongs to the page in front. Wallpaper
 * and weekday pages hold candidates, each with a display mode, while the music page holds plain
 * paths; OnPage hides that difference for counting, selecting, deleting, clearing and moving. Each
 * candidate page also has a mode of its own, which newly added entries take, which ChooseMode sets
 * and which ShowSelectedMode copies back from the selected entry.
 */
#include "shell/list_window_actions.h"

#include <algorithm>
#include <functional>

#include "base/ansi_text.h"
#include "picture/vekall.h"

namespace vek {

namespace {

bool IsDriveLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every page but Weekday gives the active list, Music included, so callers have to deal with the
// music page first.
TCandidateList& CandidatesOf(CandidateLists& lists, ListPage page) {
    return page == ListPage::Weekday ? lists.weekPage : lists.active;
}

TDisplayMode& ModeOf(CandidateLists& lists, ListPage page) {
    return page == ListPage::Weekday ? lists.weekMode : lists.activeMode;
}

void AddCandidate(CandidateLists& lists, ListPage page, const std::string& path) {
    CandidatesOf(lists, page).Add({path, ModeOf(lists, page)});
}

// Runs `action` on the page's list, whichever type it has.
template <typename Lists, typename Action>
auto OnPage(Lists& lists, ListPage page, Action action) {
    // The lists differ in type, so `action` is a generic lambda compiled for both, and it has to
    // return the same type for each.
    if (page == ListPage::Music) return action(lists.music);
    return action(page == ListPage::Weekday ? lists.weekPage : lists.active);
}

}  // namespace

std::string AddedName(const std::string& name, unsigned codePage) {
    std::string upper = UpperAnsi(name, codePage);
    // "C:\\A.BMP" has its second separator at index 3, and erasing it gives "C:\A.BMP". A UNC name
    // has no drive letter and colon in front, so it passes unchanged.
    if (upper.size() > 3 && IsDriveLetter(upper[0]) && upper[1] == ':' && upper[2] == '\\' && upper[3] == '\\') {
        upper.erase(3, 1);
    }
    return upper;
}

void AddNames(CandidateLists& lists, ListPage page, const std::vector<std::string>& names, unsigned codePage) {
    for (const std::string& name : names) {
        const std::string path = AddedName(name, codePage);
        if (page == ListPage::Music) {
            lists.music.Add(path);
        } else {
            AddCandidate(lists, page, path);
        }
    }
}

bool AddDroppedFile(CandidateLists& lists,
                    ListPage page,
                    const std::string& name,
                    unsigned codePage,
                    PictureFormats* formats) {
    static const std::string kPictures[] = {".BMP", ".JPG", ".JPEG", ".GIF", ".MAG", ".TIF", ".Q4"};
    const std::string path = UpperAnsi(name, codePage);
    const std::string ext = ExtractFileExt(path, codePage);
    if (ext == ".MID" || ext == ".CDA") {
        lists.music.Add(path);
        return true;
    }
    // Plug-ins and the system are asked only about extensions the loader's table does not know.
    // One that the table knows but kPictures lacks is therefore refused, whatever a plug-in could
    // read.
    const bool picture = std::find(std::begin(kPictures), std::end(kPictures), ext) != std::end(kPictures) ||
                         (formats && !ext.empty() && !LoaderTableKnows(ext) && formats->PluginOrSystemReads(ext));
    if (!picture) return false;
    AddCandidate(lists, page == ListPage::Weekday ? ListPage::Weekday : ListPage::Wallpaper, path);
    return true;
}

// With `formats` given, a name without an extension counts as unreadable.
bool PictureReadable(PictureFormats* formats, const std::string& name, unsigned codePage) {
    if (!formats) return true;
    const std::string ext = UpperAnsi(ExtractFileExt(name, codePage), codePage);
    return !ext.empty() && formats->Reads(ext);
}

int PageCount(const CandidateLists& lists, ListPage page) {
    return OnPage(lists, page, [](const auto& list) { return list.Count(); });
}

int PageSelection(const CandidateLists& lists, ListPage page) {
    return OnPage(lists, page, [](const auto& list) { return list.Current(); });
}

void SelectOnPage(CandidateLists& lists, ListPage page, int index) {
    OnPage(lists, page, [&](auto& list) { list.Select(index); });
}

// Deleting from the highest index down keeps the remaining indices valid: {1, 3, 1} becomes 3, 1.
// Without the removal of duplicates, the second 1 would delete the entry that had moved into that
// place.
void DeleteEntries(CandidateLists& lists, ListPage page, std::vector<int> selected) {
    std::sort(selected.begin(), selected.end(), std::greater<int>());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    OnPage(lists, page, [&](auto& list) {
        for (int index : selected) list.Delete(index);
    });
}

void ClearPage(CandidateLists& lists, ListPage page) {
    OnPage(lists, page, [](auto& list) { list.Clear(); });
}

// True means that an entry is selected, not that it moved: index 0 with delta -1 gives neighbour
// -1, so nothing is exchanged and the result is still true.
bool MoveSelected(CandidateLists& lists, ListPage page, int delta) {
    return OnPage(lists, page, [&](auto& list) {
        const int index = list.Current();
        if (index < 0) return false;
        const int neighbour = index + delta;
        if (neighbour >= 0 && neighbour < list.Count()) list.Exchange(index, neighbour);
        return true;
    });
}

void ChooseMode(CandidateLists& lists,
                ListPage page,
                TDisplayMode mode,
                const std::function<void()>& syncSelectionToDesktop) {
    TCandidateList& list = CandidatesOf(lists, page);
    // Runs before the mode is stored and the current entry is read again below, so an entry
    // selected by this call takes the clicked mode too.
    if (page == ListPage::Wallpaper && !list.Empty() && list.Current() < 0) syncSelectionToDesktop();
    ModeOf(lists, page) = mode;
    if (list.Current() >= 0) list.SetMode(list.Current(), mode);
}

void ShowSelectedMode(CandidateLists& lists, ListPage page) {
    TCandidateList& list = CandidatesOf(lists, page);
    if (list.Current() >= 0) ModeOf(lists, page) = list.Mode(list.Current());
}

// With the caret on row 5 and rows 2 and 4 selected, the result is 2. `selected` has to be in
// ascending order for its front to be the topmost row.
int SelectionCurrent(int caret, const std::vector<int>& selected) {
    if (std::find(selected.begin(), selected.end(), caret) != selected.end()) return caret;
    return selected.empty() ? -1 : selected.front();
}

ActiveListFollow FollowActiveList(const std::vector<std::string>& shownRows,
                                  int shownCurrent,
                                  const TCandidateList& active) {
    // Compares the paths in order, so the same pictures rearranged also ask for a refill. Rows are
    // checked first because an index into outdated rows could point at another picture.
    if (shownRows != active.Paths()) return ActiveListFollow::Refill;
    return shownCurrent == active.Current() ? ActiveListFollow::None : ActiveListFollow::Select;
}

}  // namespace vek
