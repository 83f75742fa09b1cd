/*
 * Each public function loads its system library by full path for that one call, looks up a single
 * entry by name and runs it, and turns a failed step into a quiet result instead of an error.
 */
#include "saver/win32/password_libraries.h"

#include <string>

#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_file_system.h"

namespace vek::win32 {
namespace {

using VerifyScreenSavePwd = BOOL(WINAPI*)(HWND);
using PwdChangePassword = DWORD(WINAPI*)(LPCSTR providerKey, HWND owner, DWORD reserved1, DWORD reserved2);

UniqueHmodule LoadSystemLibrary(const char* name) {
    // A bare name would be searched for in the current folder too.
    std::string folder = Win32FileSystem().SystemFolder();
    if (folder.empty()) return UniqueHmodule();
    // Nothing is put between the two parts, so the folder must already end in its separator.
    std::string path = folder + name;
    return UniqueHmodule(LoadLibraryA(path.c_str()));
}

template <typename Entry>
Entry Find(const UniqueHmodule& library, const char* name) {
    // Nothing checks `Entry` against the export, so the alias must match its real signature and
    // calling convention.
    return reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(library.get(), name)));
}

}  // namespace

PasswordAnswer VerifyScreenSavePassword(HWND window) {
    UniqueHmodule library = LoadSystemLibrary("PASSWORD.CPL");
    if (!library) return PasswordAnswer::NoChecker;
    auto verify = Find<VerifyScreenSavePwd>(library, "VerifyScreenSavePwd");
    if (!verify) return PasswordAnswer::NoChecker;
    return verify(window) ? PasswordAnswer::Accepted : PasswordAnswer::Refused;
}

void ChangeSaverPassword(HWND owner) {
    UniqueHmodule library = LoadSystemLibrary("MPR.DLL");
    if (!library) return;
    if (auto change = Find<PwdChangePassword>(library, "PwdChangePasswordA")) change("SCRSAVE", owner, 0, 0);
}

}  // namespace vek::win32
