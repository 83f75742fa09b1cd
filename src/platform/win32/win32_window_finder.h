#pragma once
// Top-level windows of any program, found by class name, and the window in front.
#include "platform/window_finder.h"

namespace vek::win32 {

class Win32WindowFinder : public WindowFinder {
public:
    bool TopLevelWindowExists(const std::string& className) override;
    ForegroundWindow Foreground() override;
    UserNotificationState NotificationState() override;
};

}  // namespace vek::win32
