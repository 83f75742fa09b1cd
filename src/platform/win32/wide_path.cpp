#include "platform/win32/wide_path.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace vek::win32 {
namespace {

// Below this the plain form reaches every function, folders included (they keep room for a name).
constexpr size_t kPlainLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, wcslen(prefix), prefix) == 0;
}

}  // namespace

std::wstring WidePath(const std::string& path) {
    std::wstring wide = AnsiToWide(path);
    if (wide.size() < kPlainLimit || StartsWith(wide, L"\\\\?\\") || StartsWith(wide, L"\\\\.\\")) return wide;
    // The long form is taken as it stands, so "." and ".." and forward slashes are resolved first.
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) return wide;
    std::wstring full(size, L'\0');
    size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    if (size == 0 || size >= full.size()) return wide;
    full.resize(size);
    if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace vek::win32
