/*
 * Holds the wallpaper changer's running state and turns the requests of its windows, timers and
 * hot keys into calls on the list, change, scheduling and saver functions. Settings are loaded
 * into one record, which the operations share with the lists and the change state, and are written
 * back when options close or the program ends. Wallpaper changes go through one helper that builds
 * a short-lived context and then refreshes the display, even after a failure. Button, hot-key and
 * display changes also pass a guard that admits one at a time. The scheduler exists only between
 * attaching and detaching.
 */
#include "shell/changer_app.h"

#include <optional>

#include <exception>

#include "shell/exit_settle.h"
#include "shell/list_window_actions.h"
#include "shell/saver_registration.h"

namespace vek {

// Members are built in their declared order, and the body fills in the program folder only after
// the list context and the start-up loading exist. The two start-up callbacks capture this object
// and touch members built later, so they must not run during construction.
ChangerApp::ChangerApp(StartSwitch startSwitch, const ChangerPlatform& platform)
    : startSwitch_(startSwitch),
      platform_(platform),
      listServices_{platform.files,   platform.codePage, platform.clock,
                    platform.profile, platform.registry, platform.messages},
      listContext_{lists_, settings_, change_.ComposedSourcePath, start_.ProgramFolder, listServices_},
      plugins_(settings_, platform.files, platform.codePage),
      startupLoading_(settings_,
                      start_,
                      change_,
                      listContext_,
                      plugins_,
                      platform.random,
                      platform.messages,
                      StartupActions{[this] { ChangeWallpaper(); },
                                     [this] {
                                         // The window's show function is set after construction;
                                         // until then a request to show it does nothing.
                                         if (showListWindow_) showListWindow_();
                                     }}),
      hotKeys_(settings_, platform.messages) {
    // Known before any window is made: the list window's creation loads today's weekday list.
    start_.ProgramFolder = ProgramFolderOf(platform.files, platform.codePage);
    // Needs the program folder from the line above, since the round's file path is built from it.
    change_.Round = ShuffledRound(platform.files, start_.ProgramFolder + kRoundFile);
}

// The JPEG choice comes last because it reads ManualDecColor from the record just loaded.
void ChangerApp::LoadSettings() {
    vek::LoadSettings(settings_, platform_.profile, platform_.system);
    change_.ComposedSourcePath = settings_.JPEGGIF;
    // Until a change is made, the mode of the wallpaper is the one recorded last time.
    change_.CurrentMode = ModeFromNumber(settings_.LastWPS);
    // Hidden starts change the wallpaper before the main window is ever shown.
    ChooseJpegColours();
}

void ChangerApp::SaveSettings() {
    // While the program runs, the current path lives in the change state, so it is copied back
    // first; otherwise the save would write the path as it was loaded.
    settings_.JPEGGIF = change_.ComposedSourcePath;
    vek::SaveSettings(settings_, platform_.profile);
}

void ChangerApp::TakeSaverEdits() {
    vek::TakeSaverEdits(settings_, platform_.profile);
}

void ChangerApp::StartupLoading() {
    startupLoading_.RunOnce();
}

// Arming has an effect only if a scheduler is already attached, so AttachScheduler must come
// before this.
void ChangerApp::StartHidden() {
    startupLoading_.RunHidden();
    ArmScheduler();
}

void ChangerApp::SyncSelectionToDesktop() {
    vek::SyncSelectionToDesktop(listContext_);
}

void ChangerApp::SelectNextCandidate() {
    vek::SelectNextCandidate(settings_.S_F_Flag, lists_.active, platform_.random, change_.Round);
}

void ChangerApp::ChangeWallpaper() {
    WithChangeContext([](ChangeContext& context) { vek::ChangeWallpaper(context); });
}

// The services and the context live on the stack for this one step, so a step must not keep a
// reference to either after it returns.
void ChangerApp::WithChangeContext(const std::function<void(ChangeContext&)>& step) {
    ChangeServices services{Composition(), platform_.messages, platform_.registry, platform_.system, platform_.random};
    ChangeContext context{change_, lists_.active, lists_.SyncCount, settings_, usePalettedJpeg_, services};
    // A change that fails may still have moved the current entry or dropped gone pictures.
    try {
        step(context);
    } catch (...) {
        ShowCurrentEntry();
        // The error goes on to the caller; for guarded changes and timer ticks that is
        // ShowingErrors, which puts it in a box.
        throw;
    }
    ShowCurrentEntry();
}

void ChangerApp::ShowCurrentEntry() {
    ShowSelectedMode(lists_, ListPage::Wallpaper);
    // Empty until a window sets a follower with SetChangeFollower.
    if (followChange_) followChange_();
}

ChangeScheduler& ChangerApp::AttachScheduler(SchedulerTimers timers,
                                             WindowFinder& windows,
                                             PortProbe& ports,
                                             PowerSource& power) {
    // Attaching again destroys the previous scheduler, so a reference returned earlier is no
    // longer valid. The scheduler receives the same guard that RunGuardedChange uses; the callback
    // does not enter it itself.
    scheduler_ = std::make_unique<ChangeScheduler>(
        settings_, timers, SchedulerServices{platform_.clock, windows, ports, power}, changeGuard_, [this] {
            // Selection and change share one error scope: if selecting throws, the wallpaper
            // change is skipped and one box is shown.
            ShowingErrors([this] {
                SelectNextCandidate();
                ChangeWallpaper();
            });
        });
    return *scheduler_;
}

// The pointer is null before attaching and again after DetachScheduler, so late calls from closing
// windows do nothing.
void ChangerApp::ArmScheduler() {
    if (scheduler_) scheduler_->ArmScheduler();
}

void ChangerApp::PauseIntervalTimer() {
    if (scheduler_) scheduler_->PauseIntervalTimer();
}

void ChangerApp::ResumeIntervalTimer() {
    if (scheduler_) scheduler_->ResumeIntervalTimer();
}

// The record is updated first because the steps after it work from the new values. The options
// keys are not written to the file here; CloseOptions does that.
void ChangerApp::ApplyOptions(const OptionsControls& controls) {
    ControlsToSettings(controls, settings_);
    ReloadCandidateLists(listContext_);
    RegisterSaver();
    if (scheduler_) scheduler_->ResetIntervalCount();
    hotKeys_.Apply();
}

// The scheduler is armed before the write because a refused write throws, and the changes must go
// on running even then.
void ChangerApp::CloseOptions() {
    ArmScheduler();
    WriteOptionsSettings(settings_, platform_.profile);
}

void ChangerApp::ChangeToNextWallpaper() {
    RunGuardedChange(
        [this] { WithChangeContext([](ChangeContext& context) { vek::ChangeToNextWallpaper(context); }); });
}

void ChangerApp::ChangeToPreviousWallpaper() {
    RunGuardedChange(
        [this] { WithChangeContext([](ChangeContext& context) { vek::ChangeToPreviousWallpaper(context); }); });
}

void ChangerApp::RecomposeForDisplay() {
    // Until a change of ours, the desktop shows the user's own wallpaper, which stays.
    if (!change_.WallpaperApplied) return;
    // No new candidate is selected, so the same entry is composed for the new display. If another
    // change holds the guard, this one is dropped and not repeated later.
    RunGuardedChange([this] { ChangeWallpaper(); });
}

bool ChangerApp::RunGuardedChange(const std::function<void()>& change) {
    return changeGuard_.Run([&] { ShowingErrors(change); });
}

// The standard error box, shown by the change itself so that the guard is held while it is open.
void ChangerApp::ShowingErrors(const std::function<void()>& change) {
    // Only errors derived from std::exception are shown and end here; anything else passes on to
    // the caller.
    try {
        change();
    } catch (const std::exception& error) {
        platform_.messages.Show(MessageKind::Error, error.what(), MessageButtons::Ok);
    }
}

void ChangerApp::SettleWallpaperAtExit() {
    CompositionServices composition = Composition();
    SettleContext context{settings_,          start_,           change_,     lists_.active,
                          saveAtClose_,       usePalettedJpeg_, composition, platform_.messages,
                          platform_.registry, platform_.system};
    vek::SettleWallpaperAtExit(context);
}

// The settle runs before the save so that changes it makes to the composed path or the settings
// reach the file. Its error is held meanwhile; if the save throws as well, the caller gets the
// save's error instead.
void ChangerApp::SettleAndSaveAtClose() {
    if (!saveAtClose_) return;
    std::exception_ptr settleError;
    try {
        SettleWallpaperAtExit();
    } catch (...) {
        settleError = std::current_exception();
    }
    SaveSettings();
    if (settleError) std::rethrow_exception(settleError);
}

void ChangerApp::SettleAndSaveAtSessionEnd() noexcept {
    // The function is noexcept, so an error that escaped would terminate the process.
    try {
        SettleAndSaveAtClose();
    } catch (...) {
        // Whatever could be saved has been (SettleAndSaveAtClose saves before it reports).
    }
    saveAtClose_ = false;  // a close that may still come does not do it again
}

MenuSwitches ChangerApp::MenuSwitchesInForce() const {
    return MenuSwitches{settings_.Auto_SS, settings_.NoRecord, settings_.Auto_LDel};
}

// Returns the state in force, which the caller should show, and not simply the state asked for.
bool ChangerApp::SetMenuSwitch(MenuSwitch which, bool on) {
    switch (which) {
        case MenuSwitch::Saver:
            settings_.Auto_SS = on;
            RegisterSaver();
            // Read back because registering can switch it off again: asked for true with the saver
            // missing, this returns false.
            return settings_.Auto_SS;
        case MenuSwitch::NoRecord:
            return settings_.NoRecord = on;
        case MenuSwitch::AutoDelete:
            // This is also one of the saver dialog's keys; a value changed here is kept when
            // TakeSaverEdits next reads the file.
            return settings_.Auto_LDel = on;
    }
    // Reached only for a value that no case handles; nothing is stored and the request is echoed.
    return on;
}

void ChangerApp::NoteRandomOrder() {
    // Sets the note but does not clear it when the order is no longer random; ChooseRandomOrder
    // can clear it.
    if (settings_.S_F_Flag.IsRandom()) randomOrderChosen_ = true;
}

void ChangerApp::ChooseJpegColours() {
    // The result is kept, so a changed display or ManualDecColor takes effect only when this is
    // called again.
    usePalettedJpeg_ = vek::UsePalettedJpeg(platform_.screen.Facts(), settings_.ManualDecColor);
}

MainWindowPlace ChangerApp::PlaceMainWindow(int screenWidth, int screenHeight, int windowWidth, int windowHeight) {
    MainWindowPlace place =
        vek::PlaceMainWindow(settings_.Position, screenWidth, screenHeight, windowWidth, windowHeight);
    // Stored so that the next save records the corner really used.
    settings_.Position = place.position;
    return place;
}

PreviewPicture ChangerApp::ComposePreview(const std::string& path, TDisplayMode mode) {
    Screen* screen = &platform_.screen;
    // Declared outside the block below because the screen pointer may point into it and must stay
    // valid until the preview is composed.
    std::optional<ScreenOfSize> monitor;
    if (viewerScreen_) {
        const Size size = viewerScreen_();
        // Replaces only the size to compose for: emplace returns the new object inside the
        // optional, and its address becomes the screen in use. Without a viewer size, the
        // platform's screen stays.
        screen = &monitor.emplace(platform_.screen, size.width, size.height);
    }
    CompositionServices services{platform_.files, *screen, platform_.loader, platform_.codePage, start_.ProgramFolder};
    return vek::ComposePreview(services, platform_.messages, path, mode, usePalettedJpeg_, settings_.ManualDecColor);
}

std::optional<Bitmap> ChangerApp::ComposeThumbnail(const std::string& path, int width, int height) {
    return vek::ComposeThumbnail(Composition(), path, width, height);
}

CompositionServices ChangerApp::Composition() const {
    return CompositionServices{platform_.files, platform_.screen, platform_.loader, platform_.codePage,
                               start_.ProgramFolder};
}

void ChangerApp::RegisterSaver() {
    vek::RegisterSaver(settings_, SaverRegistrationServices{platform_.profile, platform_.system, platform_.files,
                                                            platform_.messages, platform_.codePage});
}

}  // namespace vek
