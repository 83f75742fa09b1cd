#pragma once
// System parameters reached through SystemParametersInfoA.
#include <string>

namespace vek {

class SystemParameters {
public:
    virtual ~SystemParameters() = default;
    // SPI_SETDESKWALLPAPER with SPIF_UPDATEINIFILE, and SPIF_SENDCHANGE when sendChange is set.
    virtual bool SetWallpaper(const std::string& path, bool sendChange) = 0;
    // SPI_GETSCREENSAVETIMEOUT, in seconds.
    virtual int ScreenSaverTimeout() = 0;
    virtual bool SetScreenSaverTimeout(int seconds) = 0;
    virtual bool ScreenSaverActive() = 0;
    virtual bool SetScreenSaverActive(bool active) = 0;
    // The same for this session only: the user profile keeps what it holds.
    virtual bool SetScreenSaverActiveForSession(bool active) = 0;
    // SPI_SETSCREENSAVERRUNNING, not stored: the state is system-wide and outlives the process that sets it.
    virtual bool SetScreenSaverRunning(bool running) = 0;
};

}  // namespace vek
