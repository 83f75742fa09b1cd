#pragma once
// The sections of a profile file read in one platform call each, in place of one call per key: every
// call of the profile functions opens and checks the file, and the whole settings record is some
// thirty keys. A value is taken from the snapshot only where it is plain (a key line with nothing
// around its key or value for the platform to trim, no quotes for it to strip, within the read
// buffer); for any other key, a missing one included, the platform is asked for that key alone, so
// every value reads exactly as the per-key functions give it.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace vek {

class ProfileSnapshot {
public:
    ProfileSnapshot(Profile& profile, const std::string& file, std::initializer_list<const char*> sections);

    // As Profile::ReadString of the file.
    std::string ReadString(const std::string& section,
                           const std::string& key,
                           const std::string& defaultValue,
                           size_t bufferSize);
    // True when the file held exactly `value` for the key as plain text, so that writing it would
    // change nothing the profile functions read.
    bool Holds(const std::string& section, const std::string& key, const std::string& value) const;

private:
    struct Section {
        std::string name;
        std::optional<std::vector<std::string>> lines;  // nullopt: the platform did not hand it over
    };
    // The key's plain value, or nullopt when only the platform can say what it reads as.
    std::optional<std::string> PlainValue(const std::string& section, const std::string& key) const;

    Profile& profile_;
    std::string file_;
    std::vector<Section> sections_;
};

}  // namespace vek
