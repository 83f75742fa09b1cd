#pragma once
// The platform services of the screen saver, one of each.
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_system_parameters.h"

namespace vek::win32 {

// The title of message boxes outside the settings dialog: the program's name.
inline constexpr char kSaverProgramTitle[] = "VekSS32";

struct SaverPlatform {
    Win32Profile profile;
    Win32DesktopRegistry registry;
    Win32SystemParameters systemParameters;
    Win32FileSystem files;
    Win32MessageBoxes messages{kSaverProgramTitle, ""};
};

}  // namespace vek::win32
