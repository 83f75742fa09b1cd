#include "shell/start_up.h"

namespace vek {

int RunChanger(StartSwitch startSwitch, ChangerStartUp& startUp) {
    // The splash comes before the lock, so a second plain start still plays it before it ends.
    if (ShowsSplash(startSwitch)) startUp.ShowSplash();
    if (!startUp.AcquireInstanceLock()) return 0;
    startUp.CreateWindows();
    if (StartsHidden(startSwitch)) {
        startUp.HideApplication();
    } else {
        startUp.ShowMainWindow();
    }
    startUp.RunMessageLoop();
    startUp.ReleaseInstanceLock();
    return 0;
}

}  // namespace vek
