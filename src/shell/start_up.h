#pragma once
// The changer's main sequence, from the splash to the end of the message loop.
#include "shell/start_switch.h"

namespace vek {

enum class LockResult {
    Held,           // this copy holds the single-instance lock
    OtherCopyRuns,  // another changer holds it
    Failed,         // it could not be taken for another reason, which was reported
};

class ChangerStartUp {
public:
    virtual ~ChangerStartUp() = default;
    virtual void ShowSplash() = 0;
    virtual LockResult AcquireInstanceLock() = 0;
    // Asks the changer that holds the lock to show and activate its main window.
    virtual void BringRunningChangerForward() = 0;
    // TMAIN, TFLIST, TMODE, TAboutBox, TSCRN, in this order.
    virtual void CreateWindows() = 0;
    // A hidden start: no window and no task-bar entry shows.
    virtual void HideApplication() = 0;
    virtual void ShowMainWindow() = 0;
    virtual void RunMessageLoop() = 0;
    virtual void ReleaseInstanceLock() = 0;
};

// Returns the process exit code, which is 0 in every case.
int RunChanger(StartSwitch startSwitch, ChangerStartUp& startUp);

}  // namespace vek
