#pragma once
// The changer's process-wide state, one object owned by the entry point and handed to the windows:
// the settings record, the lists, the change state and the start values, the flags of the start-up
// and exit steps, and the operations that several windows call.
#include <functional>
#include <memory>

#include "candidates/list_operations.h"
#include "candidates/wallpaper_change.h"
#include "picture/picture_source.h"
#include "picture/plugin_inventory.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/desktop_registry.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/system_parameters.h"
#include "scheduling/change_scheduler.h"
#include "settings/settings.h"
#include "shell/main_window_layout.h"
#include "shell/options_controls.h"
#include "shell/preview.h"
#include "shell/start_switch.h"
#include "shell/startup_loading.h"

namespace vek {

// The platform as the changer uses it, one of each, owned by the entry point.
struct ChangerPlatform {
    Profile& profile;
    SystemParameters& system;
    DesktopRegistry& registry;
    FileSystem& files;
    MessageBoxes& messages;
    Random& random;
    Clock& clock;
    CodePage& codePage;
    Screen& screen;
    PictureSource& loader;
};

class ChangerApp {
public:
    ChangerApp(StartSwitch startSwitch, const ChangerPlatform& platform);
    ChangerApp(const ChangerApp&) = delete;
    ChangerApp& operator=(const ChangerApp&) = delete;

    StartSwitch startSwitch() const { return startSwitch_; }

    TSettings settings;
    CandidateLists lists;
    WallpaperChangeState change;
    StartValues start;

    // The settings file, with the change state that is kept in it (JPEGGIF, LastWPS).
    // Loading also makes the JPEG colour choice.
    void LoadSettings();
    void SaveSettings();

    // The start-up loading of the lists and the wallpaper check, at the main window's first
    // activation; it runs once.
    void StartupLoading();
    bool StartupDone() const { return startupLoading_.StartupDone(); }
    // Shows the candidate list window when the start-up loading needs the user.
    void SetListWindowShow(std::function<void()> show) { showListWindow_ = std::move(show); }
    // Shows the candidate list window (the main window's "候補"); it pauses the interval timer itself.
    void ShowListWindow() {
        if (showListWindow_) showListWindow_();
    }

    void SyncSelectionToDesktop();
    void SelectNextCandidate();
    // Every change, whoever asks for it, ends with the mode group of the page "壁紙候補" on the mode
    // of the entry now current, and tells the candidate list window, which may be open.
    void ChangeWallpaper();
    void SetChangeFollower(std::function<void()> follow) { followChange_ = std::move(follow); }
    void SettleWallpaperAtExit();
    // What the candidate list window's operations act on.
    ListContext& ListOperations() { return lists_; }
    // The picture open dialog's filter, from the installed plug-ins ("|" between its parts).
    const std::string& PictureFilter() const { return plugins_.PictureFilter; }
    // The installed plug-ins, which the options window lists and scans for.
    PluginInventory& Plugins() { return plugins_; }
    // The candidate as the full-screen viewer previews it in `mode`, composed in memory.
    PreviewPicture ComposePreview(const std::string& path, TDisplayMode mode);
    // The main window's close: with saveAtClose, settles the wallpaper and saves the settings. The
    // settings are saved even when the wallpaper cannot be put back; that error is rethrown after.
    void SettleAndSaveAtClose();
    // The session's end (log-off, shut-down): the system ends the process once its windows have
    // answered, without a close. The close's settle and save run here, once, and an error is not shown:
    // nobody could answer a box any more, and it would hold the session's end.
    void SettleAndSaveAtSessionEnd() noexcept;
    // From the main window's creation on, closing it settles the wallpaper and saves the settings.
    void SaveAtClose() { saveAtClose_ = true; }
    bool SavesAtClose() const { return saveAtClose_; }

    // Notes random order once it is in force; the note keeps "次" at full height until the next start.
    void NoteRandomOrder();
    bool RandomOrderChosen() const { return randomOrderChosen_; }
    // The options window's order group sets the note at the click, either way.
    void ChooseRandomOrder(bool chosen) { randomOrderChosen_ = chosen; }

    // Chooses, from the display and the 64K-colour setting, whether JPEG pictures are decoded to palette
    // output; every composition that follows uses the choice.
    void ChooseJpegColours();
    bool UsePalettedJpeg() const { return usePalettedJpeg_; }

    // Where the main window of the given outer size goes on the screen; a corner the screen cannot hold
    // is replaced in the settings.
    MainWindowPlace PlaceMainWindow(int screenWidth, int screenHeight, int windowWidth, int windowHeight);

    // The check marks of the options window's port list, which the port probe reads.
    PortChecks portChecks{};

    // The scheduler runs on the options window's timers from that window's creation to the end;
    // before it, arming, pausing and resuming do nothing.
    void AttachScheduler(SchedulerTimers timers, WindowFinder& windows, PortProbe& ports);
    // When the timers go, before the end.
    void DetachScheduler() { scheduler_.reset(); }
    ChangeScheduler* Scheduler() { return scheduler_.get(); }
    void ArmScheduler();
    void PauseIntervalTimer();
    void ResumeIntervalTimer();

    // Names our screen saver to the system, or switches the system's screen saver off, as Auto_SS says.
    // False when Auto_SS was on and the saver is missing: that is said, and Auto_SS is off again.
    bool RegisterSaver();

    // The options window: what it shows, after the saver's edits of the file are taken; its OK (the
    // settings, the lists loaded again, the interval counted from 0, the screen saver registered); its
    // close (the scheduler armed, its keys written with the order in force).
    void TakeSaverEdits();
    OptionsControls OptionsShown() const { return SettingsToControls(settings); }
    void ApplyOptions(const OptionsControls& controls);
    void CloseOptions();

    // The main window's "次" and "前".
    void ChangeToNextWallpaper();
    void ChangeToPreviousWallpaper();
    // Runs a change of the timers, the buttons or the lists, one at a time: a change asked for while
    // another one shows a message box is skipped. An error is shown before the next change may run,
    // so ticks during its box are skipped too. Returns whether the change ran.
    bool RunGuardedChange(const std::function<void()>& change);

private:
    CompositionServices Composition() const;
    void WithChangeContext(const std::function<void(ChangeContext&)>& step);
    void ShowCurrentEntry();
    void ShowingErrors(const std::function<void()>& change);

    StartSwitch startSwitch_;
    ChangerPlatform platform_;
    ListServices listServices_;
    ListContext lists_;
    PluginInventory plugins_;
    vek::StartupLoading startupLoading_;
    std::function<void()> showListWindow_;
    std::function<void()> followChange_;
    bool randomOrderChosen_ = false;
    bool usePalettedJpeg_ = false;
    bool saveAtClose_ = false;
    ChangeGuard changeGuard_;
    std::unique_ptr<ChangeScheduler> scheduler_;
};

}  // namespace vek
