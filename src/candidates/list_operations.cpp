#include "candidates/list_operations.h"

#include <utility>

#include "candidates/list_files.h"
#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {

namespace {

constexpr char kRegisterWeekListQuestion[] = "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。";
constexpr char kComposedWallpaperName[] = "VEKTEMP.BMP";

constexpr char kReplaceUnloaded[] =
    "%s の内容は読み込まれていません。今のリストで置き換えますか。\n元の内容は %s に残します。";

std::string InFolder(const ListContext& c, const std::string& name) {
    return c.programFolder + name;
}

// Runs `load` of a list from `path`; when the file is there but cannot be loaded, it becomes the
// list's `unloaded` file. The caller clears that once the list shows the file.
template <typename Load>
void LoadNoting(ListContext& c, std::string& unloaded, const std::string& path, Load load) {
    try {
        load();
    } catch (const VekError&) {
        if (c.services.files.Exists(path)) unloaded = path;
        throw;
    }
}

// Whether a list whose unloaded file is `unloaded` may replace (or delete) `path` now: when that is
// the file, only with the user's yes, and its bytes are kept beside it first.
bool MayReplace(ListContext& c, const std::string& unloaded, const std::string& path) {
    const ListServices& s = c.services;
    if (unloaded.empty() || !SameFileName(unloaded, path, s.codePage.Number()) || !s.files.Exists(path)) return true;
    const std::string backup = BackupListName(path, s.codePage.Number());
    const MessageAnswer answer =
        s.boxes.Show(MessageKind::Warning,
                     FillTemplate(kReplaceUnloaded, {s.codePage.AnsiToUtf8(path), s.codePage.AnsiToUtf8(backup)}),
                     MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) return false;
    // Throws, with nothing replaced, when the file still cannot be read or the copy not be written.
    CopyListFile(s.files, s.codePage, path, backup);
    return true;
}

bool ReplaceList(ListContext& c,
                 std::string& unloaded,
                 const std::string& path,
                 const std::vector<std::string>& lines) {
    if (!MayReplace(c, unloaded, path)) return false;
    WriteListFile(c.services.files, c.services.codePage, path, lines);
    unloaded.clear();
    return true;
}

bool WriteActiveAsGeneral(ListContext& c) {
    return ReplaceList(c, c.lists.activeUnloaded, InFolder(c, kGeneralListFile), c.lists.active.Lines());
}

}  // namespace

void LoadActiveListFile(ListContext& context, const std::string& path) {
    const ListServices& s = context.services;
    LoadNoting(context, context.lists.activeUnloaded, path,
               [&] { LoadCandidateList(context.lists.active, s.files, s.codePage, path); });
    context.lists.activeUnloaded.clear();
}

void LoadMusicListFile(ListContext& context) {
    const ListServices& s = context.services;
    const std::string path = InFolder(context, kMusicListFile);
    LoadNoting(context, context.lists.musicUnloaded, path,
               [&] { LoadMusicList(context.lists.music, s.files, s.codePage, path); });
    context.lists.musicUnloaded.clear();
}

void SetActiveListAside(ListContext& context, const std::string& path) {
    if (context.services.files.Exists(path)) context.lists.activeUnloaded = path;
}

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
    lists.weekPageUnloaded.clear();
    if (!IsWeekday(dayIndex)) lists.daySelector = kGeneralDay;
    std::string path = InFolder(context, DayListFile(dayIndex));
    if (!context.services.files.Exists(path)) return;
    LoadNoting(context, lists.weekPageUnloaded, path,
               [&] { LoadCandidateList(lists.weekPage, context.services.files, context.services.codePage, path); });
}

bool SaveWeekdayList(ListContext& context) {
    CandidateLists& lists = context.lists;
    std::string path = InFolder(context, DayListFile(lists.daySelector));
    // The day as the selector names it.
    static constexpr const char* kDays[] = {"一般", "日", "月", "火", "水", "木", "金", "土"};
    const std::string day =
        std::string("「") + kDays[IsWeekday(lists.daySelector) ? lists.daySelector : kGeneralDay] + "」";
    if (!lists.weekPage.Empty()) {
        if (!ReplaceList(context, lists.weekPageUnloaded, path, lists.weekPage.Lines())) return false;
        context.services.boxes.Show(
            MessageKind::Information,
            day + "の壁紙候補を保存しました (" + std::to_string(lists.weekPage.Count()) + " 件)。", MessageButtons::Ok);
        return true;
    }
    if (!MayReplace(context, lists.weekPageUnloaded, path)) return false;
    DeleteListFile(context.services.files, context.services.codePage, path);
    lists.weekPageUnloaded.clear();
    context.services.boxes.Show(MessageKind::Information, day + "の壁紙候補を空にしました。", MessageButtons::Ok);
    return true;
}

std::string ChooseActiveListFile(ListContext& context) {
    const ListServices& s = context.services;
    LocalTime now = s.clock.Now();
    ActiveListChoice choice = ChooseActiveList(context.settings.UseWeekList, now, context.programFolder, s.files);
    if (context.settings.UseWeekList) {
        // Set first: a day that cannot be loaded must not let OK put the list over the general one unasked.
        context.lists.WeekListShown = true;
        // The selector goes to today first, as the user sees it, and to "一般" when today has no file.
        SetDaySelector(context, TodayIndex(now));
        SetDaySelector(context, choice.dayIndex);
    }
    return choice.path;
}

void ReloadCandidateLists(ListContext& context) {
    const ListServices& s = context.services;
    std::string path = ChooseActiveListFile(context);
    // Both files are read before either list changes, so a failure leaves the lists as they were.
    // Cancel before anything was ever saved finds no general list: that is an empty list.
    TCandidateList active;
    if (s.files.Exists(path))
        LoadNoting(context, context.lists.activeUnloaded, path,
                   [&] { LoadCandidateList(active, s.files, s.codePage, path); });
    TMusicList music;
    const std::string musicPath = InFolder(context, kMusicListFile);
    LoadNoting(context, context.lists.musicUnloaded, musicPath,
               [&] { LoadMusicList(music, s.files, s.codePage, musicPath); });
    context.lists.active = std::move(active);
    context.lists.music = std::move(music);
    context.lists.activeUnloaded.clear();
    context.lists.musicUnloaded.clear();
    SyncSelectionToDesktop(context);
}

bool SaveCandidateLists(ListContext& context) {
    CandidateLists& lists = context.lists;
    bool saved = true;
    if (context.settings.UseWeekList && lists.WeekListShown) {
        lists.helpContext = kRegisterWeekListHelpContext;
        MessageAnswer answer = context.services.boxes.Show(MessageKind::Information, kRegisterWeekListQuestion,
                                                           MessageButtons::YesCancel, {}, lists.helpContext);
        if (answer == MessageAnswer::Yes) {
            saved = WriteActiveAsGeneral(context);
        } else {
            ReloadCandidateLists(context);
        }
        if (saved) lists.WeekListShown = false;
    } else {
        saved = WriteActiveAsGeneral(context);
    }
    return ReplaceList(context, lists.musicUnloaded, InFolder(context, kMusicListFile), lists.music.Entries()) && saved;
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
