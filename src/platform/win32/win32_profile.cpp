#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <vector>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_temp_files.h"

namespace vek::win32 {

namespace {

// Both programs save into the one settings file. Each save copies the file, so one that ran beside
// the other's would put back the keys the other had just written: a save waits for the other's.
constexpr char kWriteLockName[] = "VekSettingsFileMutex";
// A save takes milliseconds; one held up longer than this goes ahead rather than be lost.
constexpr DWORD kWriteLockWait = 10000;

class WriteLock {
public:
    WriteLock() : mutex_(CreateMutexA(nullptr, FALSE, kWriteLockName)) {
        if (!mutex_) return;
        // An abandoned lock was held by a save that a kill cut short; that save left the file whole.
        DWORD waited = WaitForSingleObject(mutex_.get(), kWriteLockWait);
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~WriteLock() {
        if (held_) ReleaseMutex(mutex_.get());
    }

private:
    UniqueKernelHandle mutex_;
    bool held_ = false;
};

// The path the profile functions take a name to: a bare name lies in the Windows folder.
std::string ProfilePath(const std::string& file) {
    if (file.find_first_of("\\/:") != std::string::npos) return file;
    Win32FileSystem files;
    return files.WindowsFolder() + file;
}

bool Flush(const std::string& path) {
    UniqueFileHandle file(
        CreateFileW(WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && FlushFileBuffers(file.get());
}

}  // namespace

std::string Win32Profile::ReadString(const std::string& file,
                                     const std::string& section,
                                     const std::string& key,
                                     const std::string& defaultValue,
                                     size_t bufferSize) {
    if (bufferSize == 0) return {};
    std::vector<char> buffer(bufferSize, '\0');
    DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                       static_cast<DWORD>(bufferSize), file.c_str());
    // `n` leaves out the terminator, so a longer value is cut: with a `bufferSize` of 4, "hello"
    // gives "hel".
    return std::string(buffer.data(), n);
}

std::optional<std::vector<std::string>> Win32Profile::ReadSection(const std::string& file, const std::string& section) {
    // The largest section that every version of the platform hands over whole.
    constexpr DWORD kSize = 32767;
    std::vector<char> buffer(kSize, '\0');
    const DWORD n = GetPrivateProfileSectionA(section.c_str(), buffer.data(), kSize, file.c_str());
    // A cut section reports `kSize - 2`. A missing or empty one reports 0 and gives an empty list.
    if (n >= kSize - 2) return std::nullopt;  // cut short
    std::vector<std::string> lines;
    // Each line ends in its own NUL: "a=1\0b=2\0" has lines at offsets 0 and 4, and the next step
    // reaches the end at 8.
    for (const char* line = buffer.data(); line < buffer.data() + n; line += lines.back().size() + 1) {
        lines.emplace_back(line);
    }
    return lines;
}

bool Win32Profile::WriteString(const std::string& file,
                               const std::string& section,
                               const std::string& key,
                               const std::string& value) {
    return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) != FALSE;
}

// The profile functions rewrite the whole file at every key, so a program ended meanwhile could leave
// it empty or half old, half new. Here they write a copy beside it, which then takes its place in one
// rename: the bytes are theirs, and the file is only ever the old or the new one.
bool Win32Profile::WriteStrings(const std::string& file, const std::vector<ProfileWrite>& writes) {
    if (writes.empty()) return true;
    const std::string path = ProfilePath(file);
    WriteLock lock;
    // Copies that a kill cut short go first; those of a save still running stay.
    RemoveStaleTempFilesOf(path);
    Win32FileSystem files;
    std::optional<std::string> bytes = files.ReadWhole(path);
    if (!bytes && files.Exists(path)) return false;  // there, but not to be read: not to be replaced either
    const std::string copy = WriteTempBeside(path, bytes.value_or(""));
    if (copy.empty()) return false;
    for (const ProfileWrite& w : writes) {
        if (!WritePrivateProfileStringA(w.section.c_str(), w.key.c_str(), w.value.c_str(), copy.c_str())) {
            DeleteFileW(WidePath(copy).c_str());
            return false;
        }
    }
    if (!Flush(copy)) {
        DeleteFileW(WidePath(copy).c_str());
        return false;
    }
    return CommitTemp(copy, path);
}

}  // namespace vek::win32
