#pragma once
// What the changer's main window asks of the application object: its creation and close steps, the
// start-up loading at its first activation, the steps of the one-shot change, its place and "次" as it
// shows, its four buttons, the hot keys and its context menu's three switches.
#include "shell/hot_keys.h"
#include "shell/main_window_layout.h"
#include "shell/start_switch.h"

namespace vek {

// The switches of the context menu, each the setting it shows.
enum class MenuSwitch {
    Saver,       // "ｽｸﾘｰﾝｾｰﾊﾞ機能使用", Auto_SS
    NoRecord,    // "壁紙の変更を保存しない", NoRecord
    AutoDelete,  // "非存在時リストから削除", Auto_LDel
};

struct MenuSwitches {
    bool saver = false;
    bool noRecord = false;
    bool autoDelete = false;
};

class MainWindowHost {
public:
    virtual ~MainWindowHost() = default;

    virtual StartSwitch startSwitch() const = 0;
    // The creation: the settings file read, and from then on every close saves.
    virtual void LoadSettings() = 0;
    virtual void SaveAtClose() = 0;
    // At the first activation; it runs once.
    virtual void StartupLoading() = 0;
    virtual bool StartupDone() const = 0;
    // The user's first opening of the window shows what a hidden start's loading held.
    virtual void ShowHeldStartup() = 0;

    // The one-shot change's steps, in this order.
    virtual void SyncSelectionToDesktop() = 0;
    virtual void SelectNextCandidate() = 0;
    virtual void ChangeWallpaper() = 0;
    virtual void SettleWallpaperAtExit() = 0;
    virtual void SaveSettings() = 0;

    // As the window shows: the order noted, its corner, the JPEG colour choice, the timers.
    virtual void NoteRandomOrder() = 0;
    virtual bool RandomOrderChosen() const = 0;
    virtual MainWindowPlace PlaceMainWindow(int screenWidth, int screenHeight, int windowWidth, int windowHeight) = 0;
    virtual void ChooseJpegColours() = 0;
    virtual void ArmScheduler() = 0;
    virtual void PauseIntervalTimer() = 0;

    // "次" and "前", from the buttons and the hot keys.
    virtual void ChangeToNextWallpaper() = 0;
    virtual void ChangeToPreviousWallpaper() = 0;
    // The monitors have changed (one plugged in or out, a new resolution or DPI): the wallpaper this
    // run has set is composed again for them.
    virtual void RecomposeForDisplay() = 0;
    // The window the hot keys are registered on, once it is made; nullptr as it goes.
    virtual void AttachHotKeys(HotKeyRegistrar* window) = 0;

    virtual MenuSwitches MenuSwitchesInForce() const = 0;
    // Sets a switch and returns it as now in force: the saver's stays off, after a message, while our
    // screen saver is missing beside the changer.
    virtual bool SetMenuSwitch(MenuSwitch which, bool on) = 0;

    // The close, and the session's end in its place.
    virtual void SettleAndSaveAtClose() = 0;
    virtual void SettleAndSaveAtSessionEnd() noexcept = 0;
};

}  // namespace vek
