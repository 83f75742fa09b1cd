#include "platform/win32/win32_file_system.h"

#include <windows.h>
// after <windows.h>, which it needs
#include <shlobj.h>

#include <algorithm>

#include "base/ansi_text.h"
#include "base/device_names.h"
#include "platform/win32/background_flusher.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_temp_files.h"

namespace vek::win32 {

namespace {

// Larger files are not list files; refusing them keeps a stray file from exhausting memory.
constexpr LONGLONG kMaxReadBytes = 256ll << 20;

struct FindHandleTraits {
    using Handle = HANDLE;
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};

std::string WithBackslash(std::string folder) {
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return folder;
}

// Opens an existing file for reading, and only a file on a disk: a device name is refused before
// anything opens it (a serial port's read never ends), and so is any other handle that is not a disk
// file. Sharing every access lets the other program replace a list while this one reads it.
UniqueFileHandle OpenDiskFile(const std::string& path, DWORD flags) {
    if (NamesDevice(path, GetACP())) return {};
    UniqueFileHandle file(CreateFileW(WidePath(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      flags, nullptr));
    if (file && GetFileType(file.get()) != FILE_TYPE_DISK) file.reset();
    return file;
}

// A found name in the ANSI code page. One that the code page cannot hold is given by its short name,
// which it can, where the ANSI listing would give question marks that open nothing.
std::string AnsiName(const WIN32_FIND_DATAW& data) {
    std::string name;
    if (!WideToAnsi(data.cFileName, name) && data.cAlternateFileName[0]) WideToAnsi(data.cAlternateFileName, name);
    return name;
}

// The root that holds a full path: "X:\" of a drive path, "\\SERVER\SHARE\" of a network one; empty
// for any other.
std::string PathRoot(const std::string& path, unsigned codePage) {
    if (path.size() >= 3 && path[1] == ':' && path[2] == '\\') return path.substr(0, 3);
    if (path.rfind("\\\\", 0) != 0) return {};
    int separators = 0;
    for (size_t i = 2; i < path.size(); ++i) {
        if (IsLeadByte(codePage, static_cast<unsigned char>(path[i]))) {
            ++i;
        } else if (path[i] == '\\' && ++separators == 2) {
            return path.substr(0, i + 1);
        }
    }
    return {};
}

template <typename F>
std::string FolderFrom(F getter) {
    char buffer[MAX_PATH + 1] = "";
    UINT n = getter(buffer, MAX_PATH + 1);
    if (n == 0 || n > MAX_PATH) return {};
    return WithBackslash(std::string(buffer, n));
}

}  // namespace

bool Win32FileSystem::Exists(const std::string& path) {
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string Win32FileSystem::WhyUnreachable(const std::string& path) {
    if (GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES) return {};
    DWORD error = GetLastError();
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
            break;
        default:
            return "エラー " + std::to_string(error);
    }
    // A drive that is not there (a stick unplugged, a letter whose target has gone) answers "not
    // found" too: the file is plainly missing only when the drive or share that would hold it is there.
    const std::string root = PathRoot(path, GetACP());
    if (root.empty() || GetFileAttributesW(WidePath(root).c_str()) != INVALID_FILE_ATTRIBUTES) return {};
    return WideToUtf8(AnsiToWide(root)) + " が見つかりません";
}

std::optional<std::string> Win32FileSystem::ReadWhole(const std::string& path) {
    UniqueFileHandle file = OpenDiskFile(path, FILE_ATTRIBUTE_NORMAL);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > kMaxReadBytes) return std::nullopt;
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr))
            return std::nullopt;
        if (got == 0) break;  // the file shrank meanwhile
        done += got;
    }
    bytes.resize(done);
    return bytes;
}

namespace {

class HandleReader : public FileReader {
public:
    explicit HandleReader(UniqueFileHandle file) : file_(std::move(file)) {}
    size_t Read(char* buffer, size_t size) noexcept override {
        DWORD got = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        if (!::ReadFile(file_.get(), buffer, chunk, &got, nullptr)) return 0;
        return got;
    }

private:
    UniqueFileHandle file_;
};

}  // namespace

std::unique_ptr<FileReader> Win32FileSystem::OpenForReading(const std::string& path) {
    UniqueFileHandle file = OpenDiskFile(path, FILE_FLAG_SEQUENTIAL_SCAN);
    if (!file) return nullptr;
    return std::make_unique<HandleReader>(std::move(file));
}

bool Win32FileSystem::ReplaceContents(const std::string& path, const std::string& bytes) {
    std::string temp = WriteTempBeside(path, bytes);
    return !temp.empty() && CommitTemp(temp, path);
}

namespace {

class HandleReplacement : public ReplacementFile {
public:
    HandleReplacement(UniqueFileHandle file, std::string temp, std::string path)
        : file_(std::move(file)), temp_(std::move(temp)), path_(std::move(path)) {}
    ~HandleReplacement() override {
        if (committed_) return;
        flusher_.Stop();
        file_.reset();
        DeleteFileW(WidePath(temp_).c_str());
    }

    void WriteAt(uint64_t offset, const void* data, size_t size) override {
        const char* bytes = static_cast<const char*>(data);
        // The file position, not an OVERLAPPED offset: under Wine each write at an offset is a round
        // trip through the server, and a wallpaper file takes a hundred writes.
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(offset);
        ok_ = ok_ && SetFilePointerEx(file_.get(), at, nullptr, FILE_BEGIN);
        while (ok_ && size > 0) {
            DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30)), written = 0;
            ok_ = ::WriteFile(file_.get(), bytes, chunk, &written, nullptr) && written > 0;
            bytes += written, size -= written;
            unflushed_ += written;
        }
        // Flushed as it grows, beside the writing: the flush before the replace then waits only for
        // the last piece.
        if (ok_ && unflushed_ >= kFlushEvery) {
            flusher_.Request();
            unflushed_ = 0;
        }
    }

    bool Commit() override {
        bool ok = flusher_.Stop() && ok_ && FlushFileBuffers(file_.get());
        // Closing is part of writing: a full disk can surface only here.
        ok = CloseHandle(file_.release()) && ok;
        if (!ok) return false;  // the destructor removes the file
        committed_ = true;      // from here the replace removes the file when it fails
        // The replaced file is freed when its last name goes, which takes a while for a large one: a
        // second name keeps it through the replace and goes on another thread.
        std::string old = LinkTempBeside(path_, kRemoveAsideFrom);
        bool replaced = CommitTemp(temp_, path_);
        if (!old.empty()) RemoveInBackground(old);
        return replaced;
    }

private:
    // Smaller files (a full-HD wallpaper) are not worth another thread.
    static constexpr size_t kFlushEvery = 6 << 20;
    static constexpr uint64_t kRemoveAsideFrom = 12 << 20;

    UniqueFileHandle file_;
    BackgroundFlusher flusher_{file_.get()};
    std::string temp_, path_;
    size_t unflushed_ = 0;
    bool ok_ = true;
    bool committed_ = false;
};

}  // namespace

std::unique_ptr<ReplacementFile> Win32FileSystem::CreateReplacement(const std::string& path) {
    std::string temp;
    UniqueFileHandle file = CreateTempBeside(path, temp);
    if (!file) return nullptr;
    return std::make_unique<HandleReplacement>(std::move(file), std::move(temp), path);
}

bool Win32FileSystem::MoveWithoutReplacing(const std::string& from, const std::string& to) {
    return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(), 0) != FALSE;
}

bool Win32FileSystem::Remove(const std::string& path) {
    return DeleteFileW(WidePath(path).c_str()) != FALSE;
}

DirListing Win32FileSystem::ListFolder(const std::string& pattern) {
    DirListing listing;
    WIN32_FIND_DATAW data;
    UniqueHandle<FindHandleTraits> find(FindFirstFileW(WidePath(pattern).c_str(), &data));
    if (!find) {
        DWORD error = GetLastError();
        listing.failed = error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES;
        return listing;
    }
    do {
        std::string name = AnsiName(data);
        if (name == "." || name == "..") continue;
        listing.entries.push_back(DirEntry{name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
    } while (FindNextFileW(find.get(), &data));
    listing.failed = GetLastError() != ERROR_NO_MORE_FILES;
    return listing;
}

std::string ExecutableFolder() {
    // Through the W function: the A one cuts a name that runs past its buffer in the code page
    // before a double-byte character and then reports neither the cut nor the length it needs.
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (n == 0) return {};
        if (n < name.size()) {
            name.resize(n);
            break;
        }
        name.resize(name.size() * 2);
    }
    // A name the code page cannot hold is given by its short name, which it can.
    std::string ansi;
    if (!WideToAnsi(name, ansi)) {
        std::wstring shortName(name.size() + 1, L'\0');
        DWORD n = GetShortPathNameW(name.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
        if (n == 0 || n >= shortName.size()) return {};
        shortName.resize(n);
        if (!WideToAnsi(shortName, ansi)) return {};
    }
    return ExtractFilePath(ansi, GetACP());
}

std::string Win32FileSystem::ProgramFolder() {
    return ExecutableFolder();
}

std::string Win32FileSystem::WindowsFolder() {
    return FolderFrom([](char* b, UINT n) { return GetWindowsDirectoryA(b, n); });
}

std::string Win32FileSystem::SystemFolder() {
    return FolderFrom([](char* b, UINT n) { return GetSystemDirectoryA(b, n); });
}

std::string Win32FileSystem::PicturesFolder() {
    wchar_t folder[MAX_PATH] = L"";
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_MYPICTURES | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return {};
    std::string ansi;
    if (!folder[0] || !WideToAnsi(folder, ansi)) return {};
    return WithBackslash(ansi);
}

}  // namespace vek::win32
