#pragma once
// The windows the change scheduler asks about: whether a top-level window of a given class exists, in
// any program, and what is in front of the user.
#include <string>

namespace vek {

struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The foreground window and the monitor it is on, in screen coordinates.
struct ForegroundWindow {
    bool present = false;         // some window is in front
    bool ownProcess = false;      // one of this program's windows
    bool desktopOrShell = false;  // the desktop window or the shell's window themselves
    std::string className;
    ScreenRect window, monitor;
};

// What the system says of the user's state (SHQueryUserNotificationState); Unknown where it does not
// answer.
enum class UserNotificationState {
    Unknown,
    NotPresent,  // a screen saver runs or the session is locked
    Busy,        // a full-screen program runs
    FullScreenDirect3D,
    Presentation,
    AcceptsNotifications,
    QuietTime,
};

class WindowFinder {
public:
    virtual ~WindowFinder() = default;
    virtual bool TopLevelWindowExists(const std::string& className) = 0;
    virtual ForegroundWindow Foreground() = 0;
    virtual UserNotificationState NotificationState() = 0;
};

}  // namespace vek
