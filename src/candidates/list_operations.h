#pragma once
// What the candidate list window does with its lists: loading and saving them on OK, Cancel and
// "曜日確定", the weekday page's day selector, which lists may be edited, and finding the desktop's
// wallpaper in the active list. The view shows CandidateLists and forwards the user's actions here.
#include <string>

#include "candidates/candidate_list.h"
#include "candidates/music_list.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/desktop_registry.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "settings/settings.h"

namespace vek {

// The window's help contexts: its own, and the one of the OK button's question.
inline constexpr int kListWindowHelpContext = 4;
inline constexpr int kRegisterWeekListHelpContext = 30;

struct CandidateLists {
    TCandidateList active;    // page "壁紙候補": the list the changer draws from
    TCandidateList weekPage;  // page "曜日別壁紙候補": the day being edited
    TMusicList music;         // page "BGM候補"
    // The day selector "編集する曜日の選択": 0 "一般", 1 to 7 Sunday to Saturday; -1 before the
    // window has set it.
    int daySelector = -1;
    TDisplayMode activeMode = TDisplayMode::Centred;  // the mode group of the page "壁紙候補"
    TDisplayMode weekMode = TDisplayMode::Centred;    // the mode group of the weekday page
    // The active list holds a weekday list, which OK must not save as the general list unasked.
    bool WeekListShown = false;
    // Runs of SyncSelectionToDesktop since the last successful wallpaper change.
    int SyncCount = 0;
    int helpContext = kListWindowHelpContext;
    // The file each list was to show and does not: it could not be read, or the start-up set the list
    // aside. Saving that list over it asks first and keeps its bytes as ".bak". Empty: none.
    std::string activeUnloaded, weekPageUnloaded, musicUnloaded;
};

struct ListServices {
    FileSystem& files;
    const CodePage& codePage;
    Clock& clock;
    Profile& profile;
    DesktopRegistry& desktop;
    MessageBoxes& boxes;
};

struct ListContext {
    CandidateLists& lists;
    const TSettings& settings;
    std::string& composedSourcePath;   // of the wallpaper change (saved as JPEGGIF)
    const std::string& programFolder;  // upper case, with its trailing backslash
    const ListServices& services;
};

// Which controls may be used: with weekday lists the page "壁紙候補" only shows the day's list.
struct ListAccess {
    bool activeList = true;
    bool activeMode = true;
    bool weekList = true;
    bool weekMode = true;
};

// The start-up's loads of the active list (from `path`) and the music list. A file that is there but
// cannot be read throws VekError, the list as it was, and is noted as that list's unloaded file.
void LoadActiveListFile(ListContext& context, const std::string& path);
void LoadMusicListFile(ListContext& context);
// The start-up cleared the active list, which `path` holds (or would have given it).
void SetActiveListAside(ListContext& context, const std::string& path);

// Sets the day selector; a new value loads that day into the weekday page.
void SetDaySelector(ListContext& context, int dayIndex);
// Empties the weekday page and loads the day's file into it when the file exists.
void LoadWeekdayList(ListContext& context, int dayIndex);
// "曜日確定": writes the weekday page to the selected day's file, or deletes the file when the page
// is empty, and says which it did in an information box. The active list is not touched. False when
// the user kept an unloaded file.
bool SaveWeekdayList(ListContext& context);

// The file the active list comes from: today's file when weekday lists are in use and it exists,
// else the general list (with the day selector on "一般"). Sets WeekListShown with weekday lists.
std::string ChooseActiveListFile(ListContext& context);

// Cancel: throws away the edits of the active list and the music list by reading the files again,
// then selects the desktop's wallpaper. On an error both lists stay as they were.
void ReloadCandidateLists(ListContext& context);
// OK: writes the active list to the general list and the music list; when a weekday list is shown,
// asks first whether it is to become the general list (Cancel reloads instead). False when the user
// kept an unloaded file: the window stays open with the lists as they are.
bool SaveCandidateLists(ListContext& context);

// Run as the window is shown.
ListAccess UpdateListAccess(ListContext& context, bool weekPageInFront);

// Selects the desktop's wallpaper in the active list (the picture behind VEKTEMP.BMP when that is
// the wallpaper; the first entry when it is not in the list) and shows its mode.
void SyncSelectionToDesktop(ListContext& context);

}  // namespace vek
