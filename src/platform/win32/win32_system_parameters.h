/*
 * Declares a stateless implementation whose getters ask the system every time, so a change made by
 * another program is seen at once.
 */
#pragma once
// Wallpaper and screen-saver parameters through SystemParametersInfoA.
#include "platform/system_parameters.h"

namespace vek::win32 {

class Win32SystemParameters : public SystemParameters {
public:
    bool SetWallpaper(const std::string& path, bool sendChange) override;
    // In seconds, or 0 when the query fails.
    int ScreenSaverTimeout() override;
    bool SetScreenSaverTimeout(int seconds) override;
    bool ScreenSaverActive() override;
    bool SetScreenSaverActive(bool active) override;
    bool SetScreenSaverActiveForSession(bool active) override;
    bool SetScreenSaverRunning(bool running) override;
};

}  // namespace vek::win32
