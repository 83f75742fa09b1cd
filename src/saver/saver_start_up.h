#pragma once
// The screen saver's main sequence: the command line decides which one of the five starts runs.
#include <cstdint>

#include "saver/saver_command_line.h"

namespace vek {

// A window number on the command line that is not a number or names no window it may use.
inline constexpr int kExitBadWindow = 1;

class SaverStartUp {
public:
    virtual ~SaverStartUp() = default;
    virtual bool IsLiveWindow(uint32_t window) = 0;
    // A window the preview may live in: one that is shown, and not one that covers the whole screen
    // and stays for the session (the desktop, the shell's window).
    virtual bool IsPreviewHost(uint32_t window) = 0;
    // The system's password change for screen savers; owner 0 means none.
    virtual void ChangePassword(uint32_t owner) = 0;
    // False when another copy of the saver runs: in any mode, it holds the single-instance marker.
    virtual bool AcquireInstanceMarker() = 0;
    // Each runs its window until it closes.
    virtual void RunSettings() = 0;
    virtual void RunFullScreen() = 0;
    virtual void RunPreview(uint32_t host) = 0;
};

// Returns the process exit code.
int RunSaver(const SaverCommand& command, SaverStartUp& startUp);

}  // namespace vek
