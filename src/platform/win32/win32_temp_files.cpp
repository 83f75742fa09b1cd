#include "platform/win32/win32_temp_files.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/ansi_text.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/win32_file_system.h"

namespace vek::win32 {
namespace {

constexpr char kMarker[] = ".~vek";
constexpr char kExtension[] = ".tmp";
// ".~vek" + 8 hex digits of the process id + "-" + 4 hex digits of the count + ".tmp".
constexpr size_t kPidDigits = 8;
constexpr size_t kCountDigits = 4;
constexpr size_t kSuffixLength = 5 + kPidDigits + 1 + kCountDigits + 4;
constexpr int kNameAttempts = 16;
// What the replaced file's attributes pass on to its new contents.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool WriteAll(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

std::atomic<unsigned> gTempCount{0};

std::string TempName(const std::string& path, unsigned count) {
    char suffix[kSuffixLength + 1];
    std::snprintf(suffix, sizeof suffix, "%s%08lX-%04X%s", kMarker, static_cast<unsigned long>(GetCurrentProcessId()),
                  count & 0xFFFF, kExtension);
    return path + suffix;
}

bool IsHex(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        char c = text[i];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
    }
    return true;
}

bool ProcessRuns(DWORD pid) {
    UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    // A process that we may not open still runs; only an unknown id means it has gone.
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;
    return WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// One removal at a time on its own thread; the one under way is finished before the next starts and
// when the program ends.
class BackgroundRemover {
public:
    ~BackgroundRemover() { Finish(); }
    void Remove(const std::string& path) {
        std::wstring name = WidePath(path);
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
        try {
            thread_ = std::thread([name] { DeleteFileW(name.c_str()); });
        } catch (const std::system_error&) {
            DeleteFileW(name.c_str());
        }
    }
    void Finish() {
        std::lock_guard lock(mutex_);
        if (thread_.joinable()) thread_.join();
    }

private:
    std::mutex mutex_;
    std::thread thread_;
};

BackgroundRemover& Remover() {
    static BackgroundRemover remover;
    return remover;
}

}  // namespace

UniqueFileHandle CreateTempBeside(const std::string& path, std::string& name) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = TempName(path, ++gTempCount);
        UniqueFileHandle file(
            CreateFileW(WidePath(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return UniqueFileHandle();
}

std::string LinkTempBeside(const std::string& path, uint64_t leastBytes) {
    // A read-only file is never replaced, and a second name of it could not be removed.
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(WidePath(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) ||
        (static_cast<uint64_t>(data.nFileSizeHigh) << 32 | data.nFileSizeLow) < leastBytes)
        return {};
    // Nor is one that another program holds open without letting it go.
    UniqueFileHandle probe(CreateFileW(WidePath(path).c_str(), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe) return {};
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        std::string name = TempName(path, ++gTempCount);
        if (CreateHardLinkW(WidePath(name).c_str(), WidePath(path).c_str(), nullptr)) return name;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    return {};
}

std::string WriteTempBeside(const std::string& path, const std::string& bytes) {
    std::string temp;
    UniqueFileHandle file = CreateTempBeside(path, temp);
    if (!file) return {};
    bool ok = WriteAll(file.get(), bytes) && FlushFileBuffers(file.get());
    // Closing is part of writing: a full disk can surface only here.
    ok = CloseHandle(file.release()) && ok;
    if (!ok) {
        DeleteFileW(WidePath(temp).c_str());
        return {};
    }
    return temp;
}

bool CommitTemp(const std::string& temp, const std::string& path) {
    DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
    bool replaced = false;
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKeptAttributes))
            SetFileAttributesW(WidePath(temp).c_str(), attributes & kKeptAttributes);
        // One rename: the target holds either its old or its new contents, never a mix. A target that
        // another program holds open refuses it, and then the new file goes at once.
        replaced = MoveFileExW(WidePath(temp).c_str(), WidePath(path).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    }
    if (!replaced) DeleteFileW(WidePath(temp).c_str());
    return replaced;
}

void RemoveInBackground(const std::string& path) {
    Remover().Remove(path);
}

void FinishBackgroundRemovals() {
    Remover().Finish();
}

std::optional<DWORD> TempFileWriter(const std::string& fileName) {
    if (fileName.size() <= kSuffixLength) return std::nullopt;
    size_t at = fileName.size() - kSuffixLength;
    size_t pidAt = at + 5;
    size_t dashAt = pidAt + kPidDigits;
    size_t countAt = dashAt + 1;
    if (fileName.compare(at, 5, kMarker) != 0 || fileName.compare(countAt + kCountDigits, 4, kExtension) != 0 ||
        fileName[dashAt] != '-' || !IsHex(fileName, pidAt, kPidDigits) || !IsHex(fileName, countAt, kCountDigits))
        return std::nullopt;
    return static_cast<DWORD>(std::stoul(fileName.substr(pidAt, kPidDigits), nullptr, 16));
}

namespace {

// `folder` has its trailing backslash; `names` is a name pattern in it.
void RemoveStaleMatching(const std::string& folder, const std::string& names) {
    Win32FileSystem files;
    for (const DirEntry& entry : files.ListFolder(folder + names).entries) {
        if (entry.isDirectory) continue;
        std::optional<DWORD> writer = TempFileWriter(entry.name);
        if (writer && !ProcessRuns(*writer)) DeleteFileW(WidePath(folder + entry.name).c_str());
    }
}

}  // namespace

void RemoveStaleTempFiles(const std::string& folder) {
    RemoveStaleMatching(folder, std::string("*") + kExtension);
}

void RemoveStaleTempFilesOf(const std::string& path) {
    const unsigned codePage = GetACP();
    RemoveStaleMatching(ExtractFilePath(path, codePage), ExtractFileName(path, codePage) + kMarker + "*" + kExtension);
}

}  // namespace vek::win32
