#include "shell/startup_loading.h"

#include "candidates/folder_refresh.h"
#include "candidates/list_files.h"
#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {

namespace {

constexpr char kComposedBitmap[] = "VEKTEMP.BMP";

// A mode digit for a desktop tile value: 0 centred, 1 tiled (any other non-zero value tiles too).
char TileModeDigit(int tileValue) {
    return tileValue == 0 ? '0' : '1';
}

// Clears a flag on every way out of a scope.
class Running {
public:
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

std::string ProgramFolderOf(FileSystem& files, const CodePage& codePage) {
    return UpperAnsi(files.ProgramFolder(), codePage.Number());
}

void StartupLoading::RunOnce() {
    if (done_ || running_) return;
    Running running(running_);
    random_.Seed(lists_.services.clock.TickCount());
    LoadLists();
    done_ = true;
    if (settings_.UseWeekList) {
        // ApplyFirstCandidate: the day's list starts with its first candidate.
        TCandidateList& list = lists_.lists.active;
        if (!list.Empty()) {
            list.Select(0);
            actions_.changeWallpaper();
        }
    }
}

void StartupLoading::RunHidden() {
    held_.Hold();
    try {
        RunOnce();
    } catch (const std::exception& e) {
        // A shown start's window shows this in the standard error box; here it waits with the rest.
        held_.Show(MessageKind::Error, e.what(), MessageButtons::Ok);
    }
    held_.StopHolding();
}

void StartupLoading::LoadLists() {
    const ListServices& services = lists_.services;
    const CodePage& codePage = services.codePage;
    std::string listFile;
    bool listLoaded = false;
    try {
        start_.ProgramFolder = ProgramFolderOf(services.files, codePage);
        listFile = ChooseActiveListFile(lists_);
        settings_.FOLDER = start_.ProgramFolder;
        ReadDesktop();
        LoadActiveListFile(lists_, listFile);
        listLoaded = true;
        if (settings_.AutoRefresh) RefreshFromFolders(listFile);
        CheckDesktopAgainstList();
        LoadMusic();
        plugins_.ReadPluginList();
        plugins_.BuildPictureFilter();
    } catch (const std::exception& e) {
        // A missing list file is the ordinary first run; a list or a desktop value that cannot be read is
        // worth saying before the list is started afresh.
        bool firstRun = !listFile.empty() && !services.files.Exists(listFile);
        // The open dialog of "追加" is how the user recovers from here: it gets the picture filter
        // of the plug-in flags the settings already hold, not an empty one that lists every file.
        plugins_.BuildPictureFilter();
        // What the file holds is not what the list will show: "決定" must not put the new list over it
        // unasked. A list file that was there and empty loses nothing.
        if (!listLoaded || !lists_.lists.active.Empty()) SetActiveListAside(lists_, listFile);
        FirstRunPath(listLoaded || firstRun ? nullptr : &e);
    }
}

void StartupLoading::RefreshFromFolders(const std::string& listFile) {
    const ListServices& services = lists_.services;
    try {
        // The formats that installed plug-ins declare join the rebuild: their list is read first.
        if (plugins_.Formats()) plugins_.ReadPluginList();
        RefreshFolderCandidates(lists_.lists.active, listFile, settings_, services.files, services.codePage,
                                plugins_.Formats());
    } catch (const VekError& e) {
        // The list and its file are as they were: say which file could not be written and go on.
        services.boxes.Show(MessageKind::Warning, e.what(), MessageButtons::Ok);
        return;
    }
    if (settings_.UseWeekList) LoadCandidateList(lists_.lists.weekPage, services.files, services.codePage, listFile);
}

void StartupLoading::LoadMusic() {
    // A music list that is missing (no music chosen yet) or cannot be read is an empty music list:
    // the candidates are not thrown away for it. An unreadable one is named, so that it is not
    // mistaken for an empty one.
    const ListServices& services = lists_.services;
    try {
        LoadMusicListFile(lists_);
    } catch (const VekError& e) {
        lists_.lists.music.Clear();
        services.boxes.Show(MessageKind::Warning, e.what(), MessageButtons::Ok);
    }
}

void StartupLoading::ReadDesktop() {
    // A missing tile value is a fresh profile's "not tiled"; a value that is there but not a number
    // is a real failure.
    int tile = 0;
    if (auto text = lists_.services.desktop.ReadString("TileWallPaper")) {
        auto value = ParseIniInteger(*text);
        if (!value) throw VekError("TileWallPaper の値が数値ではありません。");
        tile = *value;
    }
    change_.LastAppliedMode = ModeFromNumber(tile);
    start_.StartWallpaperPath = lists_.services.desktop.ReadString("WallPaper").value_or("");
    start_.StartTileValue = tile;
}

void StartupLoading::CheckDesktopAgainstList() {
    unsigned cp = lists_.services.codePage.Number();
    TCandidateList& list = lists_.lists.active;
    const std::string composed = start_.ProgramFolder + kComposedBitmap;
    const std::string startPath = UpperAnsi(start_.StartWallpaperPath, cp);
    const bool showsComposed = startPath == composed;

    std::string key;
    if (showsComposed) {
        key = settings_.JPEGGIF;
        start_.StartComposedSource = UpperAnsi(settings_.JPEGGIF, cp);
        start_.StartMode = settings_.LastWPS;
    } else {
        key = startPath;
    }
    // The desktop's picture found in the list is the current entry, so that "次" and "前" step from it.
    if (int found = list.Find(key, cp); found >= 0) {
        SelectAndShowItsMode(found);
        return;
    }

    if (settings_.Auto_LADD && !settings_.UseWeekList) {
        if (!key.empty() && key != composed) {
            Inform(kWallpaperAddedMessage);
            // When the desktop shows our composed bitmap, the picture behind it is what belongs in the
            // list: the bitmap itself changes with every change.
            TCandidateEntry entry =
                showsComposed
                    ? TCandidateEntry{start_.StartComposedSource,
                                      ModeFromIndex(start_.StartMode).value_or(TDisplayMode::Centred)}
                    : *TCandidateEntry::FromLine(start_.StartWallpaperPath + TileModeDigit(start_.StartTileValue));
            list.Add(entry);
            list.Select(list.Count() - 1);
        } else {
            SelectAndShowItsMode(0);
        }
    } else if (settings_.UseWeekList) {
        SelectAndShowItsMode(0);
        actions_.changeWallpaper();
    } else {
        Inform(kUpdateListMessage);
        SelectAndShowItsMode(0);
        held_.ShowOrKeep(actions_.showListWindow);
    }
}

void StartupLoading::SelectAndShowItsMode(int index) {
    TCandidateList& list = lists_.lists.active;
    TDisplayMode mode = list.Mode(index);  // the list index error when the list is empty
    list.Select(index);
    lists_.lists.activeMode = mode;
}

void StartupLoading::FirstRunPath(const std::exception* cause) {
    lists_.lists.active.Clear();
    held_.ShowOrKeep(actions_.showListWindow);
    if (cause) lists_.services.boxes.Show(MessageKind::Warning, cause->what(), MessageButtons::Ok);
    Inform(kFirstRunMessage);
}

void StartupLoading::Inform(const std::string& text) {
    lists_.services.boxes.Show(MessageKind::Information, text, MessageButtons::Ok);
}

}  // namespace vek
