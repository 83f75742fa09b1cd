/*
 * Keeps files, profiles, registry values, system parameters, random numbers and message boxes in
 * plain containers, which a test fills first and inspects after the code under test has run. Maps
 * find names through NoCaseLess and profile sections and keys through SameFileName, both on code
 * page 932. The file map is sorted by name, so each file also carries a creation number by which
 * listings and Paths restore the order of making. Refusals come from flags, path sets or a
 * countdown that the test sets; they are checked before anything is stored, so a refused call
 * leaves the contents as they were.
 */
#include "support/fakes.h"

#include <algorithm>

#include "base/ansi_text.h"

namespace vek::test {

// Folds both sides on 932 whatever number a FakeCodePage was given. Names that fold alike are one
// key, and the map keeps the spelling that was stored first.
bool NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return UpperAnsi(a, 932) < UpperAnsi(b, 932);
}

namespace {

// The Shift-JIS characters that tests put into paths and sections.
const std::pair<const char*, const char*> kSjisTable[] = {
    {"\x95\x5C", "表"}, {"\x83\x5C", "ソ"}, {"\x90\xDD", "設"}, {"\x92\xE8", "定"},
    {"\x8E\xCA", "写"}, {"\x90\x5E", "真"}, {"\x95\xC7", "壁"}, {"\x8E\x86", "紙"},
};

}  // namespace

std::string FakeCodePage::AnsiToUtf8(const std::string& ansi) const {
    std::string out;
    for (size_t i = 0; i < ansi.size(); ++i) {
        auto c = static_cast<unsigned char>(ansi[i]);
        // A lead byte takes its trail byte with it, so the 5C in "\x95\x5C" is read as half of a
        // character and not as a backslash. A lead byte that ends the string has no partner and
        // becomes "?" below.
        if (IsLeadByte(number_, c) && i + 1 < ansi.size()) {
            std::string pair = ansi.substr(i, 2);
            auto it = std::find_if(std::begin(kSjisTable), std::end(kSjisTable),
                                   [&](const auto& e) { return pair == e.first; });
            out += it != std::end(kSjisTable) ? it->second : "?";
            ++i;
        } else {
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    return out;
}

// One character that cannot be converted fails the whole string, so no partly converted text comes
// back. ASCII passes under any code page number, the table's characters only under 932.
std::optional<std::string> FakeCodePage::Utf8ToAnsi(const std::string& utf8) const {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The table's characters each take three bytes in UTF-8, hence the 3 here and in the step
        // below. Near the end of the string compare takes only the bytes that are left, so a
        // cut-off character does not match.
        auto it = std::find_if(std::begin(kSjisTable), std::end(kSjisTable),
                               [&](const auto& e) { return utf8.compare(i, 3, e.second) == 0; });
        if (it == std::end(kSjisTable) || number_ != 932) return std::nullopt;
        out += it->first;
        i += 3;
    }
    return out;
}

// --- FakeFileSystem ---

bool FakeFileSystem::Exists(const std::string& path) {
    // A path marked unreadable exists even if no file was put there; ReadWhole checks the mark
    // first and so hides bytes that are stored.
    return files_.count(path) > 0 || unreadable_.count(path) > 0;
}

std::string FakeFileSystem::WhyUnreachable(const std::string& path) {
    auto it = unreachable_.find(path);
    return it == unreachable_.end() ? std::string() : it->second;
}

std::optional<std::string> FakeFileSystem::ReadWhole(const std::string& path) {
    if (unreadable_.count(path)) return std::nullopt;
    auto it = files_.find(path);
    if (it == files_.end()) return std::nullopt;
    return it->second.bytes;
}

// An existing file keeps its creation number, and with it its place in listings. Put stores in the
// same way but ignores the read-only mark and does not count in `writes`.
bool FakeFileSystem::ReplaceContents(const std::string& path, const std::string& bytes) {
    if (readOnly_.count(path)) return false;
    auto it = files_.find(path);
    if (it != files_.end()) {
        it->second.bytes = bytes;
    } else {
        files_[path] = File{bytes, nextOrder_++};
    }
    ++writes;
    return true;
}

bool FakeFileSystem::MoveWithoutReplacing(const std::string& from, const std::string& to) {
    auto it = files_.find(from);
    // The target is looked up while the source is still there, so a rename that changes only case,
    // "a.bmp" to "A.BMP", is refused as already taken.
    if (it == files_.end() || files_.count(to) || readOnly_.count(from)) return false;
    // Copied before the erase, which invalidates `it`. The creation number travels along, so a
    // moved file keeps its age.
    File file = it->second;
    files_.erase(it);
    files_[to] = file;
    return true;
}

bool FakeFileSystem::Remove(const std::string& path) {
    if (readOnly_.count(path)) return false;
    return files_.erase(path) > 0;
}

// Folders are not stored but derived from the file paths: for "C:\PIC\", the path "C:\PIC\a.bmp"
// gives the file "a.bmp" and "C:\PIC\sub\b.bmp" the sub-folder "sub". The wildcard itself filters
// nothing.
DirListing FakeFileSystem::ListFolder(const std::string& pattern) {
    // Only "folder\*.*" or "folder\*" patterns: the folder's direct files and sub-folders.
    std::string folder = ExtractFilePath(pattern, 932);
    std::vector<std::pair<long, DirEntry>> found;
    std::set<std::string, NoCaseLess> subFolders;
    for (const auto& [path, file] : files_) {
        if (path.size() <= folder.size() || !SameFileName(path.substr(0, folder.size()), folder, 932)) continue;
        std::string rest = path.substr(folder.size());
        size_t slash = LastBackslash(rest, 932);
        if (slash == std::string::npos) {
            found.push_back({file.order, DirEntry{rest, false}});
        } else {
            std::string sub = rest.substr(0, rest.find('\\'));
            // A sub-folder is listed once, with the creation number of its first path in name
            // order, which need not be its oldest file.
            if (subFolders.insert(sub).second) found.push_back({file.order, DirEntry{sub, true}});
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    DirListing listing;
    for (auto& [order, entry] : found) listing.entries.push_back(entry);
    auto failure = listFailures_.find(folder);
    // Fails only if the listing reaches the limit. With a limit of 3, two entries succeed, three
    // are returned but marked failed, and five are cut to three.
    if (failure != listFailures_.end() && failure->second <= listing.entries.size()) {
        listing.entries.resize(failure->second);
        listing.failed = true;
    }
    return listing;
}

void FakeFileSystem::Put(const std::string& path, const std::string& bytes) {
    auto it = files_.find(path);
    if (it != files_.end()) {
        it->second.bytes = bytes;
    } else {
        files_[path] = File{bytes, nextOrder_++};
    }
}

std::string FakeFileSystem::Get(const std::string& path) const {
    auto it = files_.find(path);
    return it == files_.end() ? std::string() : it->second.bytes;
}

std::vector<std::string> FakeFileSystem::Paths() const {
    std::vector<std::pair<long, std::string>> ordered;
    for (const auto& [path, file] : files_) ordered.push_back({file.order, path});
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> out;
    for (auto& [order, path] : ordered) out.push_back(path);
    return out;
}

// --- FakeProfile ---

FakeProfile::Section* FakeProfile::Find(const std::string& file, const std::string& section) {
    // The pointer returned points into the file's section vector, so adding a section to that file
    // can invalidate it.
    auto it = files_.find(file);
    if (it == files_.end()) return nullptr;
    for (auto& s : it->second)
        if (SameFileName(s.name, section, 932)) return &s;
    return nullptr;
}

const FakeProfile::Section* FakeProfile::Find(const std::string& file, const std::string& section) const {
    return const_cast<FakeProfile*>(this)->Find(file, section);
}

std::string FakeProfile::ReadString(const std::string& file,
                                    const std::string& section,
                                    const std::string& key,
                                    const std::string& defaultValue,
                                    size_t bufferSize) {
    std::string value = Value(file, section, key).value_or(defaultValue);
    // The size includes the terminating null, as in the Windows call: 4 turns "12345" into "123".
    // Zero must leave first, since 0 - 1 would wrap to a huge size. The default value is cut too.
    if (bufferSize == 0) return {};
    if (value.size() > bufferSize - 1) value.resize(bufferSize - 1);
    return value;
}

std::optional<std::vector<std::string>> FakeProfile::ReadSection(const std::string& file, const std::string& section) {
    std::vector<std::string> lines;
    // A missing file or section gives an empty list, not nullopt.
    if (const Section* s = Find(file, section))
        for (const auto& [k, v] : s->keys) lines.push_back(k + "=" + v);
    return lines;
}

bool FakeProfile::WriteString(const std::string& file,
                              const std::string& section,
                              const std::string& key,
                              const std::string& value) {
    // The countdown is -1 for no limit. After RefuseWritesAfter(2) two writes pass, and from then
    // on it stays at 0 and refuses.
    if (writesLeft_ == 0) return false;
    if (writesLeft_ > 0) --writesLeft_;
    Section* s = Find(file, section);
    if (!s) {
        files_[file].push_back(Section{section, {}});
        // Taken after push_back, which may move the sections.
        s = &files_[file].back();
    }
    auto it =
        std::find_if(s->keys.begin(), s->keys.end(), [&](const auto& kv) { return SameFileName(kv.first, key, 932); });
    if (it != s->keys.end()) {
        it->second = value;
    } else {
        s->keys.push_back({key, value});
    }
    writtenKeys.push_back(section + "/" + key);
    return true;
}

// Restores the sections and the write log from copies if one write is refused. The countdown is
// not restored: after RefuseWritesAfter(1), a batch of two fails and the next single write is
// refused as well.
bool FakeProfile::WriteStrings(const std::string& file, const std::vector<ProfileWrite>& writes) {
    const auto files = files_;
    const auto written = writtenKeys;
    for (const ProfileWrite& w : writes) {
        if (!WriteString(file, w.section, w.key, w.value)) {
            files_ = files;
            writtenKeys = written;
            return false;
        }
    }
    return true;
}

std::string FakeProfile::Text(const std::string& file) const {
    std::string out;
    auto it = files_.find(file);
    if (it == files_.end()) return out;
    for (const auto& s : it->second) {
        out += "[" + s.name + "]\r\n";
        for (const auto& [k, v] : s.keys) out += k + "=" + v + "\r\n";
    }
    return out;
}

// Tells a missing key (nullopt) from one with an empty value, which ReadString needs to choose its
// default.
std::optional<std::string> FakeProfile::Value(const std::string& file,
                                              const std::string& section,
                                              const std::string& key) const {
    const Section* s = Find(file, section);
    if (!s) return std::nullopt;
    for (const auto& [k, v] : s->keys)
        if (SameFileName(k, key, 932)) return v;
    return std::nullopt;
}

// --- the rest ---

std::optional<std::string> FakeDesktopRegistry::ReadString(const std::string& name) {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

bool FakeDesktopRegistry::WriteString(const std::string& name, const std::string& value) {
    if (refuseWrites) return false;
    values[name] = value;
    ++writes;
    return true;
}

bool FakeSystemParameters::SetWallpaper(const std::string& path, bool sendChange) {
    // A refused call is not recorded in `wallpaperCalls` either.
    if (refuse) return false;
    wallpaperCalls.push_back({path, sendChange});
    wallpaper = path;
    return true;
}

bool FakeSystemParameters::SetScreenSaverTimeout(int seconds) {
    if (refuse) return false;
    screenSaverTimeout = seconds;
    return true;
}

bool FakeSystemParameters::SetScreenSaverActive(bool active) {
    if (refuse) return false;
    screenSaverActive = active;
    return true;
}

// The range is recorded even when the script is empty. A scripted 7 with range 5 gives 2; the
// range must not be 0 while values remain.
uint32_t FakeRandom::Next(uint32_t range) {
    ranges.push_back(range);
    if (script.empty()) return 0;
    uint32_t value = script.front();
    script.pop_front();
    return value % range;
}

MessageAnswer FakeMessageBoxes::Show(MessageKind kind,
                                     const std::string& text,
                                     MessageButtons buttons,
                                     const std::string& caption,
                                     int helpContext) {
    shown.push_back({kind, text, buttons, caption, helpContext});
    // Scripted answers are returned as they are, without a check that the box has such a button.
    if (!answers.empty()) {
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // With no script, this kind answers No, its default button; the other kinds with a Yes button
    // answer Yes, and what remains answers Ok.
    if (buttons == MessageButtons::YesNoDefaultNo) return MessageAnswer::No;
    bool yesFirst = buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoCancel ||
                    buttons == MessageButtons::YesCancel;
    return yesFirst ? MessageAnswer::Yes : MessageAnswer::Ok;
}

}  // namespace vek::test
