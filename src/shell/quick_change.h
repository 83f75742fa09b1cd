#pragma once
// The one-shot change of the "/q" switch, run from the application's idle hook.
#include "shell/start_switch.h"

namespace vek {

// The operations the quick change calls, in the order it calls them.
class QuickChangeSteps {
public:
    virtual ~QuickChangeSteps() = default;
    virtual void FormActivate() = 0;  // the start-up loading; does nothing once done
    virtual void SyncSelectionToDesktop() = 0;
    virtual void SelectNextCandidate() = 0;
    virtual void ChangeWallpaper() = 0;
    virtual void SettleWallpaperAtExit() = 0;
    virtual void SaveSettings() = 0;
    virtual void CloseMainWindow() = 0;
};

class QuickChangeOnIdle {
public:
    explicit QuickChangeOnIdle(StartSwitch startSwitch) : armed_(startSwitch == StartSwitch::QuickChange) {}

    bool Armed() const { return armed_; }

    // Disarms itself before the first step: a message box shown by a step runs its own loop, whose
    // idle moments must not start the change again. An exception from a step leaves the remaining
    // steps undone and the main window open; the caller shows it in the standard error box.
    void Run(QuickChangeSteps& steps);

private:
    bool armed_;
};

}  // namespace vek
