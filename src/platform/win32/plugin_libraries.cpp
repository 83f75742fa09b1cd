#include "platform/win32/plugin_libraries.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/ansi_text.h"
#include "platform/win32/answering_wait.h"
#include "platform/win32/guarded_call.h"
#include "platform/win32/susie_api.h"
#include "platform/win32/system_error.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_file_system.h"

namespace vek::win32 {
namespace {

// The name buffer the interface hands over: 255 bytes and the terminating zero.
struct NameBuffer {
    explicit NameBuffer(const std::string& name) {
        std::memcpy(bytes, name.data(), std::min(name.size(), sizeof(bytes) - 1));
    }
    char bytes[256] = {};
};

// How long a plug-in may take over one call before it is given up, as a plug-in that has hung.
constexpr DWORD kCallLimitMs = 30'000;

// Copies a block the plug-in allocated, as long as the block really is, and frees it.
std::string TakeBlock(HANDLE handle) {
    if (!handle) return {};
    std::string bytes;
    {
        GlobalLockGuard lock(handle);
        if (lock.data()) bytes.assign(static_cast<const char*>(lock.data()), GlobalSize(handle));
    }
    GlobalFree(handle);
    return bytes;
}

// Makes a folder current for a scope and puts the one before back. Libraries that the system looks
// for in the current folder are then looked for in that one instead.
class CurrentFolderGuard {
public:
    explicit CurrentFolderGuard(const std::string& folder) {
        DWORD size = GetCurrentDirectoryW(0, nullptr);
        saved_.resize(size);
        if (size && GetCurrentDirectoryW(size, saved_.data()) == size - 1) {
            saved_.resize(size - 1);
            changed_ = SetCurrentDirectoryA(folder.c_str()) != FALSE;
        }
    }
    ~CurrentFolderGuard() {
        if (changed_) SetCurrentDirectoryW(saved_.c_str());
    }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::wstring saved_;
    bool changed_ = false;
};

class Win32SusiePlugin : public SusiePlugin {
public:
    Win32SusiePlugin(HMODULE module, std::string folder)
        : module_(module),
          folder_(std::move(folder)),
          info_(Entry<SusieGetPictureInfo>("GetPictureInfo")),
          preview_(Entry<SusieGetPicture>("GetPreview")),
          picture_(Entry<SusieGetPicture>("GetPicture")),
          pluginInfo_(Entry<SusieGetPluginInfo>("GetPluginInfo")),
          isSupported_(Entry<SusieIsSupported>("IsSupported")) {}

    bool HasEntry(SusieEntry entry) const override {
        switch (entry) {
            case SusieEntry::GetPictureInfo:
                return info_ != nullptr;
            case SusieEntry::GetPreview:
                return preview_ != nullptr;
            case SusieEntry::GetPicture:
                return picture_ != nullptr;
            case SusieEntry::GetPluginInfo:
                return pluginInfo_ != nullptr;
            case SusieEntry::IsSupported:
                return isSupported_ != nullptr;
        }
        return false;
    }

    ~Win32SusiePlugin() override {
        // A call given up still runs in the library's code.
        if (givenUp_) module_.release();
    }

    int GetPictureInfo(const std::string& fileName, int32_t offset, SusiePictureInfo& info) override {
        if (!info_) return kSusieNoFunction;
        // What the call writes outlives this frame when the call is given up.
        struct Out {
            explicit Out(const std::string& fileName) : name(fileName) {}
            NameBuffer name;
            SusiePictureInfoRecord record{};
        };
        auto out = std::make_shared<Out>(fileName);
        int result = CallOffThread(
            [out, entry = info_, offset] { return entry(out->name.bytes, offset, kSusieInputIsFile, &out->record); });
        if (result != kSusieOk) return result;
        const SusiePictureInfoRecord& record = out->record;
        if (record.hInfo) GlobalFree(record.hInfo);
        info = {record.left,      record.top,       record.width,     record.height,
                record.x_density, record.y_density, record.colorDepth};
        return result;
    }
    int GetPicture(const std::string& fileName, int32_t offset, SusieImage& image) override {
        return Call(picture_, fileName, offset, image);
    }
    int GetPreview(const std::string& fileName, int32_t offset, SusieImage& image) override {
        return Call(preview_, fileName, offset, image);
    }

    // Quick calls, made here; none reaches a plug-in busy with a call given up.
    std::string GetPluginInfo(int index) override {
        if (!pluginInfo_ || givenUp_) return {};
        char text[kInfoTextBytes + 1] = {};
        auto call = [&] { return pluginInfo_(index, text, kInfoTextBytes); };
        int length = CallGuarded(call, 0);
        if (length <= 0) return {};
        return std::string(text, strnlen(text, std::min<size_t>(length, kInfoTextBytes)));
    }
    bool IsSupported(const std::string& fileName, const std::string& head) override {
        if (!isSupported_ || givenUp_) return false;
        NameBuffer name(fileName);
        // Always the full 2 KB the interface promises; past the file's end it reads zeros.
        std::string buffer = head.substr(0, kHeadBytes);
        buffer.resize(kHeadBytes, '\0');
        auto call = [&] { return isSupported_(name.bytes, reinterpret_cast<DWORD_PTR>(buffer.data())); };
        return CallGuarded(call, 0) != 0;
    }

private:
    static constexpr int kInfoTextBytes = 511;
    static constexpr size_t kHeadBytes = 2048;

    template <typename F>
    F Entry(const char* name) {
        return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_.get(), name)));
    }

    int Call(SusieGetPicture entry, const std::string& fileName, int32_t offset, SusieImage& image) {
        if (!entry) return kSusieNoFunction;
        struct Out {
            explicit Out(const std::string& fileName) : name(fileName) {}
            NameBuffer name;
            HANDLE info = nullptr;
            HANDLE pixels = nullptr;
        };
        auto out = std::make_shared<Out>(fileName);
        int result = CallOffThread([out, entry, offset] {
            return entry(out->name.bytes, offset, kSusieInputIsFile, &out->info, &out->pixels, nullptr, 0);
        });
        // After a failure the handles may hold anything: they are neither read nor freed.
        if (result != kSusieOk) return result;
        image.info = TakeBlock(out->info);
        image.pixels = TakeBlock(out->pixels);
        return result;
    }

    // The call, guarded against faults, away from the window thread, which goes on answering. One
    // given up leaves the plug-in busy for good: it is not called again, nor released.
    template <typename F>
    int CallOffThread(F call) {
        if (givenUp_) return kSusieInternalError;
        CurrentFolderGuard current(folder_);  // for the libraries it loads as it works
        std::optional<int> result =
            CallWhileAnswering([call]() mutable { return CallGuarded(call, kSusieInternalError); }, kCallLimitMs);
        if (!result) givenUp_ = true;
        return result.value_or(kSusieInternalError);
    }

    UniqueHmodule module_;
    std::string folder_;  // the plug-in's own, with its trailing backslash
    SusieGetPictureInfo info_;
    SusieGetPicture preview_;
    SusieGetPicture picture_;
    SusieGetPluginInfo pluginInfo_;
    SusieIsSupported isSupported_;
    bool givenUp_ = false;
};

// The full path of an installed plug-in, or "" when none of the three folders holds it.
std::string FindInstalledPlugin(const std::string& fileName) {
    char system[MAX_PATH] = {};
    char windows[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    GetWindowsDirectoryA(windows, MAX_PATH);
    auto withBackslash = [](std::string folder) {
        if (!folder.empty() && LastBackslash(folder, GetACP()) != folder.size() - 1) folder += '\\';
        return folder;
    };
    const std::string folders[] = {ExecutableFolder(), withBackslash(system), withBackslash(windows)};
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        std::string path = folder + fileName;
        DWORD attributes = GetFileAttributesA(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return path;
    }
    return {};
}

// The search flags of LoadLibraryEx came with AddDllDirectory (Windows 8, and Windows 7 updated).
bool HasSearchFlags() {
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    return kernel && GetProcAddress(kernel, "AddDllDirectory");
}

}  // namespace

std::unique_ptr<SusiePlugin> Win32PluginLibraries::Load(const std::string& fileName) {
    loadFailure_.clear();
    const bool fullPath = LastBackslash(fileName, GetACP()) != std::string::npos;
    std::string path = fullPath ? fileName : FindInstalledPlugin(fileName);
    if (path.empty()) return nullptr;
    std::string folder = ExtractFilePath(path, GetACP());
    // The libraries a plug-in imports come from its own folder and the system only, never from the
    // folder that happens to be current (often a picture folder chosen in a dialog). The search
    // flags say exactly that where the system has them; its own folder made current covers the
    // systems without them, and those that search the current folder anyway.
    CurrentFolderGuard current(folder);
    // A plug-in that lacks a library of its own must not stop the program with a system dialog.
    ErrorModeGuard quiet(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module =
        HasSearchFlags()
            ? LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)
            : LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (reinterpret_cast<UINT_PTR>(module) <= 32) {
        loadFailure_ = SystemErrorText(GetLastError());
        if (module) FreeLibrary(module);
        return nullptr;
    }
    return std::make_unique<Win32SusiePlugin>(module, folder);
}

}  // namespace vek::win32
