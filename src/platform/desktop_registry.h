#pragma once
// The desktop's values under HKEY_CURRENT_USER "Control Panel\desktop" ("WallPaper", "TileWallPaper",
// "WallPaperStyle", "ScreenSaveUsePassword"), as ANSI strings; a DWORD value reads as its decimal text.
#include <optional>
#include <string>

namespace vek {

class DesktopRegistry {
public:
    virtual ~DesktopRegistry() = default;
    // nullopt when the value (or the key) does not exist.
    virtual std::optional<std::string> ReadString(const std::string& name) = 0;
    // Writes a string value, creating the key when needed; false when refused.
    virtual bool WriteString(const std::string& name, const std::string& value) = 0;
};

}  // namespace vek
