#pragma once
// The changer's start-up loading, run once at the main window's first activation: today's list, the
// desktop's wallpaper at start, the optional folder rebuild, the music and plug-in lists, and the check
// of the desktop's wallpaper against the list.
#include <exception>
#include <functional>
#include <string>

#include "candidates/candidate_list.h"
#include "candidates/music_list.h"
#include "candidates/wallpaper_change.h"
#include "picture/plugin_inventory.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/desktop_registry.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "shell/settings.h"

namespace vek {

inline constexpr char kFirstRunMessage[] = "追加ボタンで、候補の選択を行って下さい";
inline constexpr char kWallpaperAddedMessage[] =
    "登録されている壁紙とリストが一致していません。リストに追加登録します。";
inline constexpr char kUpdateListMessage[] = "登録されている壁紙とリストが一致していません。リストを更新して下さい。";

// The desktop as found at start; the exit step puts it back with NoRecord.
struct StartValues {
    std::string ProgramFolder;       // upper case, with its trailing backslash
    std::string StartWallpaperPath;  // the whole registry value, however long
    int StartTileValue = 0;
    std::string StartComposedSource;  // set when the desktop showed our VEKTEMP.BMP
    int StartMode = 0;
};

// The candidate list window as the start-up loading uses it.
class StartupListWindow {
public:
    virtual ~StartupListWindow() = default;
    virtual TCandidateList& ActiveList() = 0;
    virtual TCandidateList& WeekdayPageList() = 0;
    virtual TMusicList& MusicList() = 0;
    // The day selector; a change of its value loads that day's list into the weekday page.
    virtual void SetDaySelector(int dayIndex) = 0;
    virtual void SetWeekListShown(bool shown) = 0;
    // The display-mode choice of the active list's page.
    virtual void SetActiveModeChoice(TDisplayMode mode) = 0;
    virtual void Show() = 0;
};

struct StartupServices {
    FileSystem& files;
    DesktopRegistry& registry;
    MessageBoxes& messages;
    Random& random;
    Clock& clock;
    const CodePage& codePage;
};

class StartupLoading {
public:
    StartupLoading(TSettings& settings,
                   StartValues& start,
                   WallpaperChangeState& change,
                   StartupListWindow& listWindow,
                   PluginInventory& plugins,
                   const StartupServices& services)
        : settings_(settings),
          start_(start),
          change_(change),
          listWindow_(listWindow),
          plugins_(plugins),
          services_(services) {}

    bool StartupDone() const { return done_; }

    // FormActivate of the main window. `changeWallpaper` makes the active list's current candidate the
    // wallpaper. Runs once; an activation that arrives while its own message box is open does nothing.
    void FormActivate(const std::function<void()>& changeWallpaper);

    // The comparison of the start wallpaper with the active list (step 10 of the loading).
    void CheckDesktopAgainstList(const std::function<void()>& changeWallpaper);

private:
    void LoadLists(const std::function<void()>& changeWallpaper);
    std::string ChooseListFile();
    void ReadDesktop();
    void SelectFirstAndShowItsMode();
    // Clears the active list and asks for candidates; `cause`, when given, is shown first.
    void FirstRunPath(const std::exception* cause);
    void Inform(const std::string& text);

    TSettings& settings_;
    StartValues& start_;
    WallpaperChangeState& change_;
    StartupListWindow& listWindow_;
    PluginInventory& plugins_;
    const StartupServices& services_;
    bool running_ = false;
    bool done_ = false;
};

}  // namespace vek
