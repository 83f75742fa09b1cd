#pragma once
// The changer's process-wide state, one object owned by the entry point and handed to the windows:
// the settings record, the start switch, the flags of the start-up and exit steps, and the operations
// that several windows call.
#include "platform/profile.h"
#include "platform/system_parameters.h"
#include "shell/settings.h"
#include "shell/start_switch.h"

namespace vek {

class ChangerApp {
public:
    ChangerApp(StartSwitch startSwitch, Profile& profile, SystemParameters& system)
        : startSwitch_(startSwitch), profile_(profile), system_(system) {}
    ChangerApp(const ChangerApp&) = delete;
    ChangerApp& operator=(const ChangerApp&) = delete;

    StartSwitch startSwitch() const { return startSwitch_; }

    TSettings settings;
    // Set once random order has been in force; it keeps "次" at full height until the next start.
    bool randomOrderChosen = false;
    // JPEG pictures are decoded to palette output: a palette display, or the 64K-colour setting.
    bool usePalettedJpeg = false;
    // Whether closing the main window settles the wallpaper and saves the settings.
    bool saveAtClose = false;
    // Set by the start-up loading once it has run; it runs once per process.
    bool startupDone = false;

    void LoadSettings() { vek::LoadSettings(settings, profile_, system_); }
    void SaveSettings() { vek::SaveSettings(settings, profile_); }

    // The start-up loading of the lists and the wallpaper check (issue 7); runs once.
    void StartupLoading();
    // Selects the desktop's wallpaper in the active list (issue 3).
    void SyncSelectionToDesktop();
    // Moves the active list's position by the change order (issue 6).
    void SelectNextCandidate();
    // Makes the selected candidate the wallpaper (issue 6).
    void ChangeWallpaper();
    // Records the last display mode or puts the start wallpaper back (main-window issue).
    void SettleWallpaperAtExit();

private:
    StartSwitch startSwitch_;
    Profile& profile_;
    SystemParameters& system_;
};

}  // namespace vek
