/*
 * Turns the AC line byte of the system power status into a MainsLine, Unknown when the query
 * fails.
 */
#include "platform/win32/win32_power_source.h"

#include <windows.h>

namespace vek::win32 {

MainsLine Win32PowerSource::Mains() {
    SYSTEM_POWER_STATUS status{};
    if (!GetSystemPowerStatus(&status)) return MainsLine::Unknown;
    return MainsLineFromStatus(status.ACLineStatus);
}

}  // namespace vek::win32
