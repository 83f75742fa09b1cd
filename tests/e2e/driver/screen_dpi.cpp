/*
 * Changes the DPI value and the screen size that programs under test will meet, and puts both back
 * through destructors. A ScreenDpi object only writes the registry, so it has to exist before the
 * program that should read the value is started. A ScreenSize object changes the display mode,
 * then polls WorkArea until the task bar has followed. SendDpiChanged stands apart: it delivers a
 * DPI change to a window that already exists.
 */
#include "e2e/driver/screen_dpi.h"

#include <gtest/gtest.h>

#include "e2e/driver/driver.h"

namespace vek::e2e {
namespace {

constexpr char kKey[] = "Control Panel\\Desktop";

// A missing value and one that is not a DWORD both give nullopt, which ~ScreenDpi takes as "there
// was none".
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

bool Resize(int width, int height) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    if (ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) != DISP_CHANGE_SUCCESSFUL) return false;
    // The task bar has moved to the new bottom edge once the screen has its new size.
    return WaitUntil(
        [&] {
            const RECT work = WorkArea();
            // Growing from 600 to 768 rows with the bar still at 572 keeps polling, as 572 is not
            // above 668; a bar at 740 ends the wait.
            return GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height &&
                   work.right == width && work.bottom > height - 100;
        },
        10s);
}

}  // namespace

// Under Wine a process keeps the work area it had when the screen changed size, so it is read off the
// screen and the task bar as a program started now sees it.
RECT WorkArea() {
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT bar{};
    // Only a visible bar that begins at the left edge and below the top row shortens the area;
    // otherwise the whole screen counts.
    if (HWND taskBar = FindWindowW(L"Shell_TrayWnd", nullptr); taskBar && IsWindowVisible(taskBar) &&
                                                               GetWindowRect(taskBar, &bar) && bar.top > 0 &&
                                                               bar.top < work.bottom && bar.left <= 0) {
        work.bottom = bar.top;  // the bar along the bottom edge
    }
    return work;
}

ScreenSize::ScreenSize(int width, int height)
    : oldWidth_(GetSystemMetrics(SM_CXSCREEN)), oldHeight_(GetSystemMetrics(SM_CYSCREEN)) {
    EXPECT_TRUE(Resize(width, height)) << width << " x " << height;
}

ScreenSize::~ScreenSize() {
    EXPECT_TRUE(Resize(oldWidth_, oldHeight_));
}

ScreenDpi::ScreenDpi(DWORD dpi) : old_(Read()) {
    Write(dpi);
}

ScreenDpi::~ScreenDpi() {
    if (old_) {
        Write(*old_);
        return;
    }
    // Without an old value the entry is deleted, so that the next Read finds none again.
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
    // The receiver reads the LPARAM pointer in its own address space, where an address of this
    // process would mean nothing.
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
