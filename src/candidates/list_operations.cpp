/*
 * Carries out the list window's actions on the shared CandidateLists, moving lists between memory
 * and the files in the program folder. With weekday lists, choosing the active file also moves the
 * day selector, which in turn fills the weekday page. Reloading makes that choice first, then
 * reads the lists and selects the desktop's wallpaper. Two flags steer saving: WeekListShown makes
 * OK ask before overwriting the general list, and weekPageUnreadable keeps an empty page from
 * deleting a file.
 */
#include "candidates/list_operations.h"

#include <utility>

#include "candidates/list_files.h"
#include "base/ansi_text.h"

namespace vek {

namespace {

constexpr char kRegisterWeekListQuestion[] = "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。";
constexpr char kComposedWallpaperName[] = "VEKTEMP.BMP";

std::string InFolder(const ListContext& c, const std::string& name) {
    return c.programFolder + name;
}

void WriteActiveAsGeneral(ListContext& c) {
    WriteListFile(c.services.files, c.services.codePage, InFolder(c, kGeneralListFile), c.lists.active.Lines());
}

}  // namespace

void SetDaySelector(ListContext& context, int dayIndex) {
    // The initial -1 differs from the day indexes 0 to 7, so the first selection goes on to load,
    // even for the general list.
    if (context.lists.daySelector == dayIndex) return;
    context.lists.daySelector = dayIndex;
    LoadWeekdayList(context, dayIndex);
}

void LoadWeekdayList(ListContext& context, int dayIndex) {
    CandidateLists& lists = context.lists;
    lists.weekPage.Clear();
    lists.weekPageUnreadable = false;
    if (!IsWeekday(dayIndex)) lists.daySelector = kGeneralDay;
    std::string path = InFolder(context, DayListFile(dayIndex));
    if (!context.services.files.Exists(path)) return;
    try {
        LoadCandidateList(lists.weekPage, context.services.files, context.services.codePage, path);
    } catch (...) {
        lists.weekPageUnreadable = true;
        throw;
    }
}

void SaveWeekdayList(ListContext& context) {
    CandidateLists& lists = context.lists;
    std::string path = InFolder(context, DayListFile(lists.daySelector));
    if (!lists.weekPage.Empty()) {
        WriteListFile(context.services.files, context.services.codePage, path, lists.weekPage.Lines());
        // The page and its file now agree, so emptying the page later may delete the file again.
        lists.weekPageUnreadable = false;
    } else if (!lists.weekPageUnreadable) {
        DeleteListFile(context.services.files, context.services.codePage, path);
    }
}

std::string ChooseActiveListFile(ListContext& context) {
    const ListServices& s = context.services;
    LocalTime now = s.clock.Now();
    ActiveListChoice choice = ChooseActiveList(context.settings.UseWeekList, now, context.programFolder, s.files);
    if (context.settings.UseWeekList) {
        // The selector goes to today first, as the user sees it, and to "一般" when today has no file.
        SetDaySelector(context, TodayIndex(now));
        // On a Wednesday without a file, the first call sets 4 and leaves the page empty; this one
        // sets 0 and loads the general list into it, if there is one. When today's file exists,
        // both values agree and this call does nothing.
        SetDaySelector(context, choice.dayIndex);
        context.lists.WeekListShown = true;
    }
    return choice.path;
}

void ReloadCandidateLists(ListContext& context) {
    const ListServices& s = context.services;
    std::string path = ChooseActiveListFile(context);
    // Both files are read before either list changes, so a failure leaves the lists as they were.
    // Cancel before anything was ever saved finds no general list: that is an empty list.
    TCandidateList active;
    if (s.files.Exists(path)) LoadCandidateList(active, s.files, s.codePage, path);
    TMusicList music;
    LoadMusicList(music, s.files, s.codePage, InFolder(context, kMusicListFile));
    context.lists.active = std::move(active);
    context.lists.music = std::move(music);
    SyncSelectionToDesktop(context);
}

void SaveCandidateLists(ListContext& context) {
    CandidateLists& lists = context.lists;
    if (context.settings.UseWeekList && lists.WeekListShown) {
        lists.helpContext = kRegisterWeekListHelpContext;
        MessageAnswer answer = context.services.boxes.Show(MessageKind::Information, kRegisterWeekListQuestion,
                                                           MessageButtons::YesCancel, {}, lists.helpContext);
        if (answer == MessageAnswer::Yes) {
            WriteActiveAsGeneral(context);
        } else {
            // The reload also rereads the music list, so the write at the end stores the entries
            // just read rather than the user's edits.
            ReloadCandidateLists(context);
        }
        // Cleared after the reload, which sets it again through ChooseActiveListFile. If either
        // branch throws, the flag stays set.
        lists.WeekListShown = false;
    } else {
        WriteActiveAsGeneral(context);
    }
    WriteListFile(context.services.files, context.services.codePage, InFolder(context, kMusicListFile),
                  lists.music.Entries());
}

ListAccess UpdateListAccess(ListContext& context, bool weekPageInFront) {
    if (!context.settings.UseWeekList) return ListAccess{};
    context.lists.WeekListShown = true;
    if (weekPageInFront) LoadWeekdayList(context, context.lists.daySelector);
    return ListAccess{false, false, true, true};
}

void SyncSelectionToDesktop(ListContext& context) {
    CandidateLists& lists = context.lists;
    const ListServices& s = context.services;
    unsigned cp = s.codePage.Number();
    // Three entries allow four runs, with SyncCount 0 to 3 on entry; a fifth returns early until
    // the count is reset.
    if (lists.active.Empty() || lists.SyncCount > lists.active.Count()) return;

    std::string wallpaper = UpperAnsi(s.desktop.ReadString("WallPaper").value_or(""), cp);
    if (UpperAnsi(ExtractFileName(wallpaper, cp), cp) == kComposedWallpaperName)
        wallpaper = UpperAnsi(context.composedSourcePath, cp);
    int index = lists.active.Find(wallpaper, cp);
    if (index < 0) {
        // Reached for any wallpaper missing from the list, composed or not; the saved path
        // overwrites the one held in memory and is looked up in its place.
        context.composedSourcePath = ReadComposedSourcePath(s.profile);
        index = lists.active.Find(UpperAnsi(context.composedSourcePath, cp), cp);
    }
    // The list is not empty here, so 0 is valid for both Select and Mode.
    if (index < 0) index = 0;

    ++lists.SyncCount;
    lists.active.Select(index);
    lists.activeMode = lists.active.Mode(index);
}

}  // namespace vek
