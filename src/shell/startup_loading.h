#pragma once
// The changer's start-up loading, run once at the main window's first activation: today's list, the
// desktop's wallpaper at start, the optional folder rebuild, the music and plug-in lists, and the check
// of the desktop's wallpaper against the list.
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "candidates/list_operations.h"
#include "candidates/wallpaper_change.h"
#include "picture/plugin_inventory.h"
#include "platform/random.h"
#include "settings/settings.h"
#include "shell/held_showings.h"

namespace vek {

inline constexpr char kFirstRunMessage[] = "追加ボタンで、候補の選択を行って下さい";
inline constexpr char kWallpaperAddedMessage[] =
    "登録されている壁紙とリストが一致していません。リストに追加登録します。";
inline constexpr char kUpdateListMessage[] = "登録されている壁紙とリストが一致していません。リストを更新して下さい。";

// The folder of the running executable, upper-cased, with its trailing backslash: every list file is
// there, whatever the current folder.
std::string ProgramFolderOf(FileSystem& files, const CodePage& codePage);

// The desktop as found at start; the exit step puts it back with NoRecord.
struct StartValues {
    std::string ProgramFolder;       // upper case, with its trailing backslash
    std::string StartWallpaperPath;  // the whole registry value, however long
    int StartTileValue = 0;
    std::string StartComposedSource;  // set when the desktop showed our VEKTEMP.BMP
    int StartMode = 0;
};

// What the start-up loading asks of the windows.
struct StartupActions {
    std::function<void()> changeWallpaper;  // the active list's current candidate becomes the wallpaper
    std::function<void()> showListWindow;
};

class StartupLoading {
public:
    // `lists` is the candidate list window's; its programFolder must refer to start.ProgramFolder. Its
    // boxes, and those of the changes the loading makes, show through `held`.
    StartupLoading(TSettings& settings,
                   StartValues& start,
                   WallpaperChangeState& change,
                   ListContext& lists,
                   PluginInventory& plugins,
                   Random& random,
                   HeldShowings& held,
                   StartupActions actions)
        : settings_(settings),
          start_(start),
          change_(change),
          lists_(lists),
          plugins_(plugins),
          random_(random),
          held_(held),
          actions_(std::move(actions)) {}

    bool StartupDone() const { return done_; }

    // The whole loading, run at the main window's first activation. Runs once; an activation that
    // arrives while one of its own message boxes is open does nothing.
    void RunOnce();
    // The loading of a hidden start, run as its windows are made: nothing shows then. Its boxes, the
    // list window it asks for and an error that escapes it wait, in their order, for ShowHeld.
    void RunHidden();
    // The user's first opening of the window shows what the hidden loading held.
    void ShowHeld() { held_.ShowKept(); }

    // The comparison of the start wallpaper with the active list, once the list is loaded.
    void CheckDesktopAgainstList();

private:
    void LoadLists();
    void ReadDesktop();
    void RefreshFromFolders(const std::string& listFile);
    void LoadMusic();
    void SelectAndShowItsMode(int index);
    // Clears the active list and asks for candidates; `cause`, when given, is shown first.
    void FirstRunPath(const std::exception* cause);
    void Inform(const std::string& text);

    TSettings& settings_;
    StartValues& start_;
    WallpaperChangeState& change_;
    ListContext& lists_;
    PluginInventory& plugins_;
    Random& random_;
    HeldShowings& held_;
    StartupActions actions_;
    bool running_ = false;
    bool done_ = false;
};

}  // namespace vek
