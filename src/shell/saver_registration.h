#pragma once
// Making our screen saver program the system's screen saver, or switching the system's screen saver
// off, as the setting Auto_SS says.
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/system_parameters.h"
#include "settings/settings.h"

namespace vek {

inline constexpr char kSaverFileName[] = "VekSS32.SCR";
inline constexpr char kSaverMissingMessage[] =
    "スクリーンセーバーのプログラムが見つからないので、スクリーンセーバー機能は使用しません。\n%s";

struct SaverRegistrationServices {
    Profile& profile;
    SystemParameters& system;
    FileSystem& files;
    MessageBoxes& boxes;
    const CodePage& codePage;
};

// With Auto_SS, names the saver beside the changer, by its full path, as the system's screen saver
// and hands the system SaverTimeout. The system looks a bare name up in its own folders only, so a
// saver beside the changer would never start. When that file is missing, says so, turns Auto_SS off
// and returns false. Without Auto_SS, switches the system's screen saver off and leaves its entry.
bool RegisterSaver(TSettings& settings, const SaverRegistrationServices& services);

}  // namespace vek
