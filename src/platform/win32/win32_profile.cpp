/*
 * Reads and writes INI-style files by handing each call straight to the system's profile
 * functions, with no cache or state of its own. Results are copied out of a local buffer into
 * strings.
 */
#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <vector>

namespace vek::win32 {

std::string Win32Profile::ReadString(const std::string& file,
                                     const std::string& section,
                                     const std::string& key,
                                     const std::string& defaultValue,
                                     size_t bufferSize) {
    if (bufferSize == 0) return {};
    std::vector<char> buffer(bufferSize, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                       static_cast<DWORD>(bufferSize), file.c_str());
    // `n` leaves out the terminator, so a longer value is cut: with a `bufferSize` of 4, "hello"
    // gives "hel".
    return std::string(buffer.data(), n);
}

std::optional<std::vector<std::string>> Win32Profile::ReadSection(const std::string& file, const std::string& section) {
    // The largest section that every version of the platform hands over whole.
    constexpr DWORD kSize = 32767;
    std::vector<char> buffer(kSize, '\0');
    const DWORD n = GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSize, file.c_str());
    // A cut section reports `kSize - 2`. A missing or empty one reports 0 and gives an empty list.
    if (n >= kSize - 2) return std::nullopt;  // cut short
    std::vector<std::string> lines;
    // Each line ends in its own NUL: "a=1\0b=2\0" has lines at offsets 0 and 4, and the next step
    // reaches the end at 8.
    for (const char* line = buffer.data(); line < buffer.data() + n; line += lines.back().size() + 1) {
        lines.emplace_back(line);
    }
    return lines;
}

bool Win32Profile::WriteString(const std::string& file,
                               const std::string& section,
                               const std::string& key,
                               const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

}  // namespace vek::win32
