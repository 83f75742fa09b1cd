#pragma once
// The profile through GetPrivateProfileStringA, GetPrivateProfileSectionA and
// WritePrivateProfileStringA: a bare file name lies in the Windows folder. Several keys are written to
// a copy of the file that then replaces it.
#include "platform/profile.h"

namespace vek::win32 {

class Win32Profile : public Profile {
public:
    std::string ReadString(const std::string& file,
                           const std::string& section,
                           const std::string& key,
                           const std::string& defaultValue,
                           size_t bufferSize) override;
    std::optional<std::vector<std::string>> ReadSection(const std::string& file, const std::string& section) override;
    bool WriteString(const std::string& file,
                     const std::string& section,
                     const std::string& key,
                     const std::string& value) override;
    bool WriteStrings(const std::string& file, const std::vector<ProfileWrite>& writes) override;
};

}  // namespace vek::win32
