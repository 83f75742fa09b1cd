#pragma once
// Files and folders. Paths are full paths in the ANSI code page and compare without regard to case.
#include <cstdint>
#include <optional>
#include <string>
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

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool Exists(const std::string& path) = 0;
    // The whole file, or nullopt when it cannot be read.
    virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
    // Writes a temporary file beside `path`, then replaces `path` with it, so a crash or a full disk
    // never leaves a half-written file. False (and `path` untouched) on any failure.
    virtual bool ReplaceFile(const std::string& path, const std::string& bytes) = 0;
    // Moves without replacing: false when `to` exists or the move fails.
    virtual bool MoveFile(const std::string& from, const std::string& to) = 0;
    virtual bool DeleteFile(const std::string& path) = 0;
    // Lists the entries matching a pattern such as "C:\PICS\*.*" (without "." and "..").
    virtual DirListing ListFolder(const std::string& pattern) = 0;
    // Folders with a trailing backslash.
    virtual std::string ProgramFolder() = 0;  // of the running executable, as the platform spells it
    virtual std::string WindowsFolder() = 0;
    virtual std::string SystemFolder() = 0;
};

// Text lines of a list file: ANSI text, every line ended by CR LF. A last line without its CR LF is
// still a line; a lone LF ends a line too.
std::vector<std::string> SplitLines(const std::string& bytes);
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace vek
