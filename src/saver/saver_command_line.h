#pragma once
// The screen saver's command line, as the system starts it: only the first two arguments count, and
// the switches compare exactly and case-sensitively.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vek {

enum class SaverMode {
    PasswordChange,  // "/a HWND": the system's password-change dialog, owned by HWND
    Settings,        // no argument, "/c", "-c", "/c:HWND": the settings dialog
    FullScreen,      // "/s", "-s", "/S": the slide show over the whole screen
    Preview,         // "/p HWND", "-p HWND": the slide show inside the display control panel's window
    Nothing,         // anything else: end at once
};

struct SaverCommand {
    SaverMode mode = SaverMode::Nothing;
    // The second argument of "/a" and "/p"; nullopt when it is not a window number.
    std::optional<uint32_t> window;
};

// `arguments` excludes the program's own name.
SaverCommand ParseSaverCommandLine(const std::vector<std::string>& arguments);

// A window number as the system writes it: decimal digits only, the whole text, at most 32 bits.
std::optional<uint32_t> ParseWindowNumber(const std::string& text);

}  // namespace vek
