#pragma once
// Windows and pictures that the Windows tests make for themselves.
#include <windows.h>

namespace vek::test {

// A hidden top-level window of a class of its own with `procedure`, as each of the changer's forms has
// its own class; the window goes with the object.
class PlainWindow {
public:
    explicit PlainWindow(const wchar_t* className, WNDPROC procedure = DefWindowProcW) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
        window_ =
            CreateWindowExW(0, className, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, windowClass.hInstance, nullptr);
    }
    ~PlainWindow() { DestroyWindow(window_); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND hwnd() const { return window_; }

private:
    HWND window_;
};

// The size of an icon's picture; zero for no icon.
inline SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return SIZE{};
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    // A monochrome icon keeps its mask and its picture one above the other in one bitmap.
    SIZE size{bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return size;
}

}  // namespace vek::test
