#include "e2e/driver/screen_dpi.h"

namespace vek::e2e {
namespace {

constexpr char kKey[] = "Control Panel\\Desktop";

std::optional<DWORD> Read() {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueA(HKEY_CURRENT_USER, kKey, "LogPixels", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void Write(DWORD dpi) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    RegCloseKey(key);
}

}  // namespace

ScreenDpi::ScreenDpi(DWORD dpi) : old_(Read()) {
    Write(dpi);
}

ScreenDpi::~ScreenDpi() {
    if (old_) {
        Write(*old_);
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, "LogPixels");
    RegCloseKey(key);
}

void SendDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (!process) return;
    void* rect = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (rect && WriteProcessMemory(process, rect, &suggested, sizeof suggested, nullptr)) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(rect),
                            SMTO_ABORTIFHUNG, 5000, &result);
    }
    if (rect) VirtualFreeEx(process, rect, 0, MEM_RELEASE);
    CloseHandle(process);
}

}  // namespace vek::e2e
