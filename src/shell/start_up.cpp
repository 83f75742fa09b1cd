#include "shell/start_up.h"

namespace vek {

int RunChanger(StartSwitch startSwitch, ChangerStartUp& startUp) {
    // The splash comes before the lock, so a second plain start still plays it before it ends.
    if (ShowsSplash(startSwitch)) startUp.ShowSplash();
    const LockResult lock = startUp.AcquireInstanceLock();
    if (lock == LockResult::OtherCopyRuns && BringsRunningChangerForward(startSwitch))
        startUp.BringRunningChangerForward();
    if (lock != LockResult::Held) return 0;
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
