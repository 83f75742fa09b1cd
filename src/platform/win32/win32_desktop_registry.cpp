/*
 * Reads and writes single named values of the current user's desktop key, opening the key anew in
 * each call, so no state is kept between calls. A read first asks for the value's size, then
 * fetches the bytes and turns a string or a DWORD into text. A write creates the key when it is
 * missing and stores a string.
 */
#include "platform/win32/win32_desktop_registry.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {

namespace {

constexpr char kDesktopKey[] = "Control Panel\\desktop";

UniqueHkey OpenDesktopKey(REGSAM access, bool create) {
    HKEY key = nullptr;
    LONG rc = create ? RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, access, nullptr, &key, nullptr)
                     : RegOpenKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, access, &key);
    return UniqueHkey(rc == ERROR_SUCCESS ? key : nullptr);
}

}  // namespace

std::optional<std::string> Win32DesktopRegistry::ReadString(const std::string& name) {
    UniqueHkey key = OpenDesktopKey(KEY_QUERY_VALUE, false);
    if (!key) return std::nullopt;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    // One spare byte: a stored string need not end in its terminator.
    std::vector<BYTE> data(size + 1, 0);
    // `size` still limits the copy, so a value that grew since the first query fails here instead
    // of coming back cut.
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    // A DWORD of 600 comes back as "600".
    if (type == REG_DWORD && size == sizeof(DWORD)) {
        DWORD value = 0;
        memcpy(&value, data.data(), sizeof value);
        return std::to_string(value);
    }
    if (type != REG_SZ && type != REG_EXPAND_SZ) return std::nullopt;
    // Built from the stored size, then cut at the first NUL: the four bytes "abc\0" give "abc".
    std::string text(reinterpret_cast<const char*>(data.data()), size);
    size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

bool Win32DesktopRegistry::WriteString(const std::string& name, const std::string& value) {
    UniqueHkey key = OpenDesktopKey(KEY_SET_VALUE, true);
    if (!key) return false;
    // The size counts the terminator: "10" is stored as three bytes.
    return RegSetValueExA(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace vek::win32
