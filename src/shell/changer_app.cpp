#include "shell/changer_app.h"

namespace vek {

void ChangerApp::StartupLoading() {
    if (startupDone)
        return;
    // The lists and the wallpaper check arrive with issue 7; until then there is nothing to load.
    startupDone = true;
}

// Until issues 3 and 6 land there is no list to select from and no change to make: these do nothing.
void ChangerApp::SyncSelectionToDesktop() {}
void ChangerApp::SelectNextCandidate() {}
void ChangerApp::ChangeWallpaper() {}

// Until the main-window issue lands nothing was changed, so there is nothing to settle.
void ChangerApp::SettleWallpaperAtExit() {}

}  // namespace vek
