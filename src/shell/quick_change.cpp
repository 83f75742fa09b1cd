/*
 * Runs the steps in fixed order, at most once per object; an unarmed Run returns without calling
 * any.
 */
#include "shell/quick_change.h"

namespace vek {

void QuickChangeOnIdle::Run(QuickChangeSteps& steps) {
    if (!armed_) return;
    armed_ = false;
    steps.FormActivate();
    steps.SyncSelectionToDesktop();
    steps.SelectNextCandidate();
    steps.ChangeWallpaper();
    steps.SettleWallpaperAtExit();
    steps.SaveSettings();
    steps.CloseMainWindow();
}

}  // namespace vek
