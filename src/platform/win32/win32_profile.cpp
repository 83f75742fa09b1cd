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
    return std::string(buffer.data(), n);
}

bool Win32Profile::WriteString(const std::string& file,
                               const std::string& section,
                               const std::string& key,
                               const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

}  // namespace vek::win32
