/*
 * Counts another process's objects by running code inside it. The census DLL is loaded both here
 * and there, its entry is called on a remote thread with the path of a temporary file, and the
 * line left in that file is parsed into the counts. Both remote calls go through RunRemote, which
 * copies the string argument into the target's memory first.
 */
#include "e2e/driver/census.h"

#include <cstdio>
#include <string>

#include "e2e/driver/driver.h"

namespace vek::e2e {
namespace {

constexpr DWORD kCensusTimeoutMs = 60000;

struct Handle {
    HANDLE value;
    ~Handle() {
        if (value) CloseHandle(value);
    }
};

// Runs `routine(argument)` in the process on a thread of its own and returns its exit code.
std::optional<DWORD> RunRemote(HANDLE process, LPTHREAD_START_ROUTINE routine, const std::wstring& argument) {
    // The terminator is copied too, because the remote routine gets nothing but a pointer to the
    // string.
    size_t bytes = (argument.size() + 1) * sizeof(wchar_t);
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE);
    if (!remote) return std::nullopt;
    std::optional<DWORD> result;
    if (WriteProcessMemory(process, remote, argument.c_str(), bytes, nullptr)) {
        Handle thread{CreateRemoteThread(process, nullptr, 0, routine, remote, 0, nullptr)};
        DWORD code = 0;
        if (thread.value && WaitForSingleObject(thread.value, kCensusTimeoutMs) == WAIT_OBJECT_0 &&
            GetExitCodeThread(thread.value, &code))
            result = code;
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return result;
}

LPTHREAD_START_ROUTINE AsRoutine(FARPROC entry) {
    return reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(entry));
}

std::wstring CensusLibrary() {
    return BuildFolder() + L"\\plugins\\vekcensus.dll";
}

}  // namespace

std::string ObjectCensus::Text() const {
    return "gdi=" + std::to_string(gdi) + " menus=" + std::to_string(menus) + " icons=" + std::to_string(icons) +
           " windows=" + std::to_string(windows) + " handles=" + std::to_string(handles) +
           " private=" + std::to_string(privateBytes);
}

std::optional<ObjectCensus> TakeCensus(DWORD processId) {
    // The library is mapped here too, to find its entry: system libraries and this one lie at the same
    // address in both processes (32-bit Windows and Wine map them at their preferred bases).
    static HMODULE local = LoadLibraryW(CensusLibrary().c_str());
    if (!local) return std::nullopt;
    LPTHREAD_START_ROUTINE census = AsRoutine(GetProcAddress(local, "Census"));
    LPTHREAD_START_ROUTINE load = AsRoutine(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LoadLibraryW"));
    // From here on the handle closes itself on every return.
    Handle process{OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId)};
    if (!census || !load || !process.value) return std::nullopt;
    auto remote = RunRemote(process.value, load, CensusLibrary());
    // The thread's exit code is what LoadLibraryW returned: 0 on failure, otherwise the module's
    // base. Only when it equals the local base does the locally found `census` address point at
    // the same function over there. A later census of the same process gets the same base again.
    if (!remote || *remote != static_cast<DWORD>(reinterpret_cast<UINT_PTR>(local))) return std::nullopt;
    wchar_t folder[MAX_PATH], file[MAX_PATH];
    // GetTempFileNameW creates the file, so it is deleted below whether or not the census
    // succeeded.
    if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, L"vcn", 0, file)) return std::nullopt;
    std::optional<ObjectCensus> counts;
    // An empty optional compares unequal to 0, so a failed or timed-out call is skipped like a
    // nonzero exit code.
    if (RunRemote(process.value, census, file) == 0u) {
        ObjectCensus c;
        std::string line = ReadFileBytes(Narrow(file));
        if (std::sscanf(line.c_str(), "gdi=%d menus=%d icons=%d windows=%d handles=%d private=%llu", &c.gdi, &c.menus,
                        &c.icons, &c.windows, &c.handles, &c.privateBytes) == 6)
            counts = c;
    }
    DeleteFileW(file);
    return counts;
}

}  // namespace vek::e2e
