#pragma once
// Files and folders through the A functions, so paths stay in the ANSI code page.
#include "platform/file_system.h"

namespace vek::win32 {

// The running executable's folder with its trailing backslash, however long its name.
std::string ExecutableFolder();

class Win32FileSystem : public FileSystem {
public:
    bool Exists(const std::string& path) override;
    std::string WhyUnreachable(const std::string& path) override;
    std::optional<std::string> ReadWhole(const std::string& path) override;
    std::unique_ptr<FileReader> OpenForReading(const std::string& path) override;
    bool ReplaceContents(const std::string& path, const std::string& bytes) override;
    std::unique_ptr<ReplacementFile> CreateReplacement(const std::string& path) override;
    bool MoveWithoutReplacing(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    DirListing ListFolder(const std::string& pattern) override;
    std::string ProgramFolder() override;
    std::string WindowsFolder() override;
    std::string PicturesFolder() override;
    std::string SystemFolder() override;
};

}  // namespace vek::win32
