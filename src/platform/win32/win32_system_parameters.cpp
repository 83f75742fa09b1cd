/*
 * Wraps each wallpaper or screen-saver setting in one SystemParametersInfoA call. The flags decide
 * how far a change reaches: stored in the user's profile, also announced to other windows, or
 * neither.
 */
#include "platform/win32/win32_system_parameters.h"

#include <windows.h>

#include <vector>

namespace vek::win32 {

namespace {

constexpr UINT kStore = SPIF_UPDATEINIFILE;
// SPIF_SENDCHANGE broadcasts WM_SETTINGCHANGE to the top-level windows once the profile is
// updated.
constexpr UINT kStoreAndAnnounce = SPIF_UPDATEINIFILE | SPIF_SENDCHANGE;

}  // namespace

bool Win32SystemParameters::SetWallpaper(const std::string& path, bool sendChange) {
    // The call takes a writable buffer.
    std::vector<char> buffer(path.begin(), path.end());
    // The range copied from `path` has no terminator, and the call reads up to one.
    buffer.push_back('\0');
    return SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, buffer.data(), sendChange ? kStoreAndAnnounce : kStore) !=
           FALSE;
}

int Win32SystemParameters::ScreenSaverTimeout() {
    int seconds = 0;
    // A failed query returns 0, the same as a timeout of 0.
    if (!SystemParametersInfoA(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0)) return 0;
    return seconds;
}

bool Win32SystemParameters::SetScreenSaverTimeout(int seconds) {
    return SystemParametersInfoA(SPI_SETSCREENSAVETIMEOUT, static_cast<UINT>(seconds), nullptr, kStoreAndAnnounce) !=
           FALSE;
}

bool Win32SystemParameters::ScreenSaverActive() {
    BOOL active = FALSE;
    if (!SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0)) return false;
    return active != FALSE;
}

bool Win32SystemParameters::SetScreenSaverActive(bool active) {
    return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, kStoreAndAnnounce) != FALSE;
}

bool Win32SystemParameters::SetScreenSaverActiveForSession(bool active) {
    // Flags of 0 leave the user's profile untouched, so the stored setting is back at the next
    // logon.
    return SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, active ? TRUE : FALSE, nullptr, 0) != FALSE;
}

bool Win32SystemParameters::SetScreenSaverRunning(bool running) {
    BOOL previous = FALSE;
    return SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, running ? TRUE : FALSE, &previous, 0) != FALSE;
}

}  // namespace vek::win32
