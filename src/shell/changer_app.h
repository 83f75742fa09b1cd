#pragma once
// The changer's process-wide state, one object owned by the entry point: the settings record, the
// lists, the change state and the start values, the flags of the start-up and exit steps, and the
// operations of the windows, each of which sees it through its own host.
#include <functional>
#include <memory>

#include "candidates/list_operations.h"
#include "candidates/wallpaper_change.h"
#include "compose/wallpaper_layout.h"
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
#include "shell/held_showings.h"
#include "shell/list_window_host.h"
#include "shell/main_window_host.h"
#include "shell/options_window_host.h"
#include "shell/start_switch.h"
#include "shell/startup_loading.h"

namespace vek {

// The platform as the changer uses it, one of each, owned by the entry point.
struct ChangerPlatform {
    Profile& profile;
    SystemParameters& system;
    DesktopRegistry& registry;
    FileSystem& files;
    HeldShowings& messages;
    Random& random;
    Clock& clock;
    CodePage& codePage;
    Screen& screen;
    PictureSource& loader;
};

// The windows reach it each through their own host: what that window asks of it, and nothing else.
class ChangerApp : public MainWindowHost, public ListWindowHost, public OptionsWindowHost {
public:
    ChangerApp(StartSwitch startSwitch, const ChangerPlatform& platform);
    ChangerApp(const ChangerApp&) = delete;
    ChangerApp& operator=(const ChangerApp&) = delete;

    StartSwitch startSwitch() const override { return startSwitch_; }
    // What the state is now, for the entry point's parts (the music) and for tests; the windows change
    // it only through their hosts' operations.
    const TSettings& Settings() const { return settings_; }

    // The settings file, with the change state that is kept in it (JPEGGIF, LastWPS).
    // Loading also makes the JPEG colour choice.
    void LoadSettings() override;
    void SaveSettings() override;

    // The start-up loading of the lists and the wallpaper check, at the main window's first
    // activation; it runs once.
    void StartupLoading() override;
    bool StartupDone() const override { return startupLoading_.StartupDone(); }
    // A hidden start, as its windows are made: the loading runs with nothing shown, and the scheduler
    // is armed as the main window's showing arms it, so that the changes are due from the first minute.
    void StartHidden();
    void ShowHeldStartup() override { startupLoading_.ShowHeld(); }
    // Shows the candidate list window when the start-up loading needs the user.
    void SetListWindowShow(std::function<void()> show) { showListWindow_ = std::move(show); }

    void SyncSelectionToDesktop() override;
    void SelectNextCandidate() override;
    // Every change, whoever asks for it, ends with the mode group of the page "壁紙候補" on the mode
    // of the entry now current, and tells the candidate list window, which may be open.
    void ChangeWallpaper() override;
    void SetChangeFollower(std::function<void()> follow) override { followChange_ = std::move(follow); }
    void SettleWallpaperAtExit() override;
    // What the candidate list window's operations act on.
    ListContext& ListOperations() override { return listContext_; }
    // The picture open dialog's filter, from the installed plug-ins ("|" between its parts).
    const std::string& PictureFilter() const override { return plugins_.OpenDialogFilter(); }
    void SetInitialFolder(const std::string& folder) override { settings_.Initial = folder; }
    PictureFormats* Formats() override { return plugins_.Formats(); }
    // The installed plug-ins, which the options window lists and scans for.
    PluginInventory& Plugins() override { return plugins_; }
    // The candidate as the full-screen viewer previews it in `mode`, composed in memory for the screen
    // the viewer covers (`size`, once set: the monitor it opened on).
    void SetViewerScreen(std::function<Size()> size) { viewerScreen_ = std::move(size); }
    PreviewPicture ComposePreview(const std::string& path, TDisplayMode mode) override;
    std::optional<Bitmap> ComposeThumbnail(const std::string& path, int width, int height) override;
    ChangerSlideShow SlideShow() override { return ChangerSlideShow(lists_.active, settings_, platform_.files); }
    // The main window's close: with saveAtClose, settles the wallpaper and saves the settings. The
    // settings are saved even when the wallpaper cannot be put back; that error is rethrown after.
    void SettleAndSaveAtClose() override;
    // The session's end (log-off, shut-down): the system ends the process once its windows have
    // answered, without a close. The close's settle and save run here, once, and an error is not shown:
    // nobody could answer a box any more, and it would hold the session's end.
    void SettleAndSaveAtSessionEnd() noexcept override;
    // From the main window's creation on, closing it settles the wallpaper and saves the settings.
    void SaveAtClose() override { saveAtClose_ = true; }
    bool SavesAtClose() const { return saveAtClose_; }

    MenuSwitches MenuSwitchesInForce() const override;
    bool SetMenuSwitch(MenuSwitch which, bool on) override;

    // Notes random order once it is in force; the note keeps "次" at full height until the next start.
    void NoteRandomOrder() override;
    bool RandomOrderChosen() const override { return randomOrderChosen_; }
    // The options window's order group sets the note at the click, either way.
    void ChooseRandomOrder(bool chosen) override { randomOrderChosen_ = chosen; }

    // Chooses, from the display and the 64K-colour setting, whether JPEG pictures are decoded to palette
    // output; every composition that follows uses the choice.
    void ChooseJpegColours() override;
    bool UsePalettedJpeg() const { return usePalettedJpeg_; }

    // Where the main window of the given outer size goes on the screen; a corner the screen cannot hold
    // is replaced in the settings.
    MainWindowPlace PlaceMainWindow(int screenWidth, int screenHeight, int windowWidth, int windowHeight) override;

    // The scheduler runs on the options window's timers from that window's creation to the end;
    // before it, arming, pausing and resuming do nothing.
    ChangeScheduler& AttachScheduler(SchedulerTimers timers,
                                     WindowFinder& windows,
                                     PortProbe& ports,
                                     PowerSource& power) override;
    // When the timers go, before the end.
    void DetachScheduler() override { scheduler_.reset(); }
    void ArmScheduler() override;
    void PauseIntervalTimer() override;
    void ResumeIntervalTimer() override;

    // The options window: what it shows, after the saver's edits of the file are taken; its OK (the
    // settings, the lists loaded again, the interval counted from 0, the screen saver registered); its
    // close (the scheduler armed, its keys written with the order in force).
    void TakeSaverEdits() override;
    OptionsControls OptionsShown() const override { return SettingsToControls(settings_); }
    void ApplyOptions(const OptionsControls& controls) override;
    void CloseOptions() override;

    // The main window's "次" and "前".
    void ChangeToNextWallpaper() override;
    void ChangeToPreviousWallpaper() override;
    // Composes the current entry again when this run has set the wallpaper, as one guarded change.
    void RecomposeForDisplay() override;
    // Registered as the settings ask, then again at each OK of the options window.
    void AttachHotKeys(HotKeyRegistrar* window) override { hotKeys_.Attach(window); }
    // Runs a change of the timers, the buttons or the lists, one at a time: a change asked for while
    // another one shows a message box is skipped. An error is shown before the next change may run,
    // so ticks during its box are skipped too. Returns whether the change ran.
    bool RunGuardedChange(const std::function<void()>& change) override;

private:
    // Names our screen saver to the system, or switches the system's screen saver off, as Auto_SS says.
    // When Auto_SS is on and the saver is missing, that is said, and Auto_SS is off again.
    void RegisterSaver();
    CompositionServices Composition() const;
    void WithChangeContext(const std::function<void(ChangeContext&)>& step);
    void ShowCurrentEntry();
    void ShowingErrors(const std::function<void()>& change);

    StartSwitch startSwitch_;
    ChangerPlatform platform_;
    TSettings settings_;
    CandidateLists lists_;
    WallpaperChangeState change_;
    StartValues start_;
    ListServices listServices_;
    ListContext listContext_;
    PluginInventory plugins_;
    vek::StartupLoading startupLoading_;
    std::function<void()> showListWindow_;
    std::function<void()> followChange_;
    std::function<Size()> viewerScreen_;
    bool randomOrderChosen_ = false;
    bool usePalettedJpeg_ = false;
    bool saveAtClose_ = false;
    ChangeGuard changeGuard_;
    std::unique_ptr<ChangeScheduler> scheduler_;
    HotKeys hotKeys_;
};

}  // namespace vek
