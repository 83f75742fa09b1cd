/*
 * Answers key lookups from section lines captured once, in the constructor. PlainValue finds the
 * key's first line and hands out its text only when that text needs no interpretation. Without
 * such a text ReadString asks the profile live, while Holds reports false. Later writes to the
 * file are not seen, so a snapshot fits one load or one save.
 */
#include "settings/profile_snapshot.h"

#include <string_view>

namespace vek {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters fold; other bytes must match exactly.
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A line is plain when it is "key=value" with no blank at either end of the key or the value and no
// quote opening the value.
bool IsPlain(std::string_view key, std::string_view value) {
    if (key.empty() || IsBlank(key.front()) || IsBlank(key.back())) return false;
    if (value.empty()) return true;
    return !IsBlank(value.front()) && !IsBlank(value.back()) && value.front() != '"' && value.front() != '\'';
}

}  // namespace

ProfileSnapshot::ProfileSnapshot(Profile& profile, const std::string& file, std::initializer_list<const char*> sections)
    : profile_(profile), file_(file) {
    for (const char* name : sections) sections_.push_back(Section{name, profile.ReadSection(file, name)});
}

std::optional<std::string> ProfileSnapshot::PlainValue(const std::string& section, const std::string& key) const {
    for (const Section& s : sections_) {
        // Section names match with case, unlike keys. A section without lines is skipped, which
        // ends in nullopt.
        if (s.name != section || !s.lines) continue;
        for (std::string_view line : *s.lines) {
            const size_t equals = line.find('=');
            const std::string_view name = line.substr(0, equals);
            // The match trims the name but IsPlain gets it raw: "Auto_WP =1" is found, is not
            // plain, and ends the search before a later duplicate.
            if (!SameKey(Trimmed(name), key)) continue;
            // The first line of the key is the one the platform reads and writes.
            if (equals == std::string_view::npos) return std::nullopt;
            const std::string_view value = line.substr(equals + 1);
            if (!IsPlain(name, value)) return std::nullopt;
            return std::string(value);
        }
    }
    return std::nullopt;
}

std::string ProfileSnapshot::ReadString(const std::string& section,
                                        const std::string& key,
                                        const std::string& defaultValue,
                                        size_t bufferSize) {
    std::optional<std::string> value = PlainValue(section, key);
    // Strictly less leaves room for the terminator: with a buffer of 1024, 1023 characters are
    // served from here.
    if (value && bufferSize > 0 && value->size() < bufferSize) return *value;
    return profile_.ReadString(file_, section, key, defaultValue, bufferSize);
}

bool ProfileSnapshot::Holds(const std::string& section, const std::string& key, const std::string& value) const {
    // An empty optional equals no string, so a missing or quoted key counts as not held.
    return PlainValue(section, key) == value;
}

}  // namespace vek
