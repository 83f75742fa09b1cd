#pragma once
// Files and folders. Paths are full paths in the ANSI code page and compare without regard to case.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

struct DirEntry {
    std::string name;  // the file name alone
    bool isDirectory = false;
};

struct DirListing {
    std::vector<DirEntry> entries;  // in the platform's order
    bool failed = false;            // the listing stopped on an error; entries holds what came before
};

// A file read from start to end in pieces, so that a large picture need not be held whole.
class FileReader {
public:
    virtual ~FileReader() = default;
    // Up to `size` bytes into `buffer`; 0 at the end of the file or on a read error. Never throws.
    virtual size_t Read(char* buffer, size_t size) noexcept = 0;
};

// A file written in place of another as it is made: a temporary file beside the target, put in its
// place by Commit. Dropped without Commit, it is removed and the target stays as it was.
class ReplacementFile {
public:
    virtual ~ReplacementFile() = default;
    // Writes `size` bytes at `offset`, in any order. A write that fails makes Commit fail.
    virtual void WriteAt(uint64_t offset, const void* data, size_t size) = 0;
    // Flushes the file and puts it in place of the target. False, with the target untouched and the
    // temporary file gone, on any failure.
    virtual bool Commit() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    // Why `path` cannot be reached now though it may well exist (a network share or a drive that is
    // away, no access), in UTF-8; empty when it exists or is plainly missing.
    virtual std::string WhyUnreachable(const std::string& path) {
        (void)path;
        return {};
    }
    // The whole file, or nullopt when it cannot be read.
    virtual std::optional<std::string> ReadWhole(const std::string& path) = 0;
    // nullptr when the file cannot be opened. This one reads the whole file first; platforms
    // override it to read as they go.
    virtual std::unique_ptr<FileReader> OpenForReading(const std::string& path);
    // Writes a temporary file beside `path`, then replaces `path` with it, so a crash or a full disk
    // never leaves a half-written file. False (and `path` untouched) on any failure.
    virtual bool ReplaceContents(const std::string& path, const std::string& bytes) = 0;
    // The same rule for a file written piece by piece; nullptr when no temporary file can be made.
    // This one gathers the file in memory for ReplaceContents; platforms override it to write as
    // they go.
    virtual std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& path);
    // Moves without replacing: false when `to` exists or the move fails.
    virtual bool MoveWithoutReplacing(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    // Lists the entries matching a pattern such as "C:\PICS\*.*" (without "." and "..").
    virtual DirListing ListFolder(const std::string& pattern) = 0;
    // Folders with a trailing backslash.
    virtual std::string ProgramFolder() = 0;  // of the running executable, as the platform spells it
    virtual std::string WindowsFolder() = 0;
    virtual std::string SystemFolder() = 0;
    // The user's own pictures folder; empty when there is none or the ANSI code page cannot name it.
    virtual std::string PicturesFolder() = 0;
};

// Text lines of a list file: ANSI text, every line ended by CR LF. A last line without its CR LF is
// still a line; a lone LF ends a line too. A UTF-8 byte-order mark at the start, which an editor may
// put there, is no part of the first line. ForEachLine hands each line to `take` as a view into `bytes`.
template <class Take>
void ForEachLine(std::string_view bytes, Take&& take) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    size_t start = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        size_t cut = (end > start && bytes[end - 1] == '\r') ? end - 1 : end;
        take(bytes.substr(start, cut - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
}
std::vector<std::string> SplitLines(const std::string& bytes);
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace vek
