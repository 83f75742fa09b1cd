#pragma once
// The desktop's values under HKEY_CURRENT_USER "Control Panel\desktop", through the A registry calls.
#include "platform/desktop_registry.h"

namespace vek::win32 {

class Win32DesktopRegistry : public DesktopRegistry {
public:
    std::optional<std::string> ReadString(const std::string& name) override;
    bool WriteString(const std::string& name, const std::string& value) override;
};

}  // namespace vek::win32
