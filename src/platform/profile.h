#pragma once
// Private-profile (INI) files, reached by name as GetPrivateProfileStringA does: a bare name lies in
// the Windows folder. Section, key and value bytes are in the ANSI code page.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vek {

class Profile {
public:
    virtual ~Profile() = default;
    // At most bufferSize - 1 bytes of the value come back, as with the platform's fixed buffer.
    virtual std::string ReadString(const std::string& file,
                                   const std::string& section,
                                   const std::string& key,
                                   const std::string& defaultValue,
                                   size_t bufferSize) = 0;
    // The lines of a section as the platform hands them over ("key=value", in the file's order; none
    // for a missing file or section), or nullopt when it cannot hand over the whole section.
    virtual std::optional<std::vector<std::string>> ReadSection(const std::string& file,
                                                                const std::string& section) = 0;
    // False when the platform refuses the write.
    virtual bool WriteString(const std::string& file,
                             const std::string& section,
                             const std::string& key,
                             const std::string& value) = 0;
};

}  // namespace vek
