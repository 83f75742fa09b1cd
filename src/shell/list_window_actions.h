#pragma once
// What the buttons, keys and drops of the candidate list window do to its lists: the list of the page
// in front is the active list (page "壁紙候補"), the weekday page list ("曜日別壁紙候補") or the music
// list ("BGM候補"). The window shows the lists again after every action.
#include <functional>
#include <string>
#include <vector>

#include "candidates/list_operations.h"
#include "picture/picture_formats.h"

namespace vek {

enum class ListPage { Wallpaper = 0, Weekday = 1, Music = 2 };

// A name from the open dialog as it is stored: upper case, and "X:\\NAME" (a doubled separator after
// a drive root) made "X:\NAME". A UNC name ("\\S\NAME") keeps its separators.
std::string AddedName(const std::string& name, unsigned codePage);

// The open dialog's names: to the list of the page in front, candidates with the mode of that
// page's group, music without one.
void AddNames(CandidateLists& lists, ListPage page, const std::vector<std::string>& names, unsigned codePage);

// A dropped file, by its extension: music goes to the music list whatever page is in front; a
// picture to the weekday page list when that page is in front, else to the active list. False
// (nothing added) for any other kind. A picture is one of the kinds above, or of a format beyond the
// loader's table that an installed plug-in or the system reads (`formats`, when given).
bool AddDroppedFile(CandidateLists& lists,
                    ListPage page,
                    const std::string& name,
                    unsigned codePage,
                    PictureFormats* formats = nullptr);

// Whether some reader takes a picture of this name's extension; always true without `formats`.
bool PictureReadable(PictureFormats* formats, const std::string& name, unsigned codePage);

int PageCount(const CandidateLists& lists, ListPage page);
int PageSelection(const CandidateLists& lists, ListPage page);
void SelectOnPage(CandidateLists& lists, ListPage page, int index);

// Deletes the entries at `selected` (any order), the last first.
void DeleteEntries(CandidateLists& lists, ListPage page, std::vector<int> selected);
void ClearPage(CandidateLists& lists, ListPage page);
// Exchanges the selected entry with its neighbour (delta -1 up, +1 down); nothing at the ends.
// False when nothing is selected.
bool MoveSelected(CandidateLists& lists, ListPage page, int delta);

// The mode group of a candidate page was clicked: the selected line takes the mode. The active list
// first selects the desktop's candidate when nothing is selected (`syncSelectionToDesktop`). An
// empty list is left alone.
void ChooseMode(CandidateLists& lists,
                ListPage page,
                TDisplayMode mode,
                const std::function<void()>& syncSelectionToDesktop);
// A candidate was clicked: the page's mode group shows its mode.
void ShowSelectedMode(CandidateLists& lists, ListPage page);

// The entry a list box's selection makes current: the caret's row when it is selected, else the first
// selected row, else none (-1).
int SelectionCurrent(int caret, const std::vector<int>& selected);

// What the page "壁紙候補" does to show the active list after a change made elsewhere, from the rows it
// shows and the entry its selection makes current: nothing while both still agree with the list (so a
// multiple selection holding the current entry stays), a new selection when the current entry moved,
// the rows again when the change dropped gone pictures from the list.
enum class ActiveListFollow { None, Select, Refill };
ActiveListFollow FollowActiveList(const std::vector<std::string>& shownRows,
                                  int shownCurrent,
                                  const TCandidateList& active);

}  // namespace vek
