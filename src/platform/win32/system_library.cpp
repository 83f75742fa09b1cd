/*
 * Looks up an export in a library loaded by its full system folder path, so the loader's search
 * order plays no part.
 */
#include "platform/win32/system_library.h"

#include <string>

namespace vek::win32 {

FARPROC SystemLibraryFunction(const wchar_t* library, const char* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    // A result of MAX_PATH or more means the buffer was too small.
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + library;
    HMODULE module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, name) : nullptr;
}

}  // namespace vek::win32
