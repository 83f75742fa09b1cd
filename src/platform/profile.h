#pragma once
// Private-profile (INI) files, reached by name as GetPrivateProfileStringA does: a bare name lies in
// the Windows folder. Section, key and value bytes are in the ANSI code page.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vek {

struct ProfileWrite {
    std::string section, key, value;
};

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
    // One key, written in place. For a file that the system may map elsewhere (SYSTEM.INI).
    // False when the platform refuses the write.
    virtual bool WriteString(const std::string& file,
                             const std::string& section,
                             const std::string& key,
                             const std::string& value) = 0;
    // The keys in order, each as WriteString writes it, but to the file as a whole: at any instant
    // the file holds either all of them or none, whatever ends the program meanwhile, and keys and
    // sections it does not name stay as they are. False, with the file as it was, when the platform
    // refuses one of them.
    virtual bool WriteStrings(const std::string& file, const std::vector<ProfileWrite>& writes) = 0;
};

}  // namespace vek
