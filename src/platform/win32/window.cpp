/*
 * Holds the window helpers that need no template: registering a class, sizing a frame and throwing
 * the last system error.
 */
#include "platform/win32/window.h"

#include "base/errors.h"
#include "platform/win32/system_error.h"

namespace vek::win32 {

void RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure, int extraBytes) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // The name alone decides: a second call with another procedure keeps the first one.
    if (GetClassInfoExW(instance, windowClass.name, &wc)) return;
    wc.style = windowClass.style;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = extraBytes;
    wc.hInstance = instance;
    wc.hIcon = windowClass.icon;
    wc.hIconSm = windowClass.smallIcon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = windowClass.background;
    wc.lpszClassName = windowClass.name;
    if (!RegisterClassExW(&wc)) ThrowLastError("RegisterClassEx");
}

SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) {
    RECT rect{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The frame pushes left and top below zero: 8 pixels each side turn 0..100 into -8..108, so
    // 116.
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Call it straight after the failure, before another system call can overwrite the code.
void ThrowLastError(const char* what) {
    throw VekError(std::string(what) + ": " + SystemErrorText(GetLastError()));
}

}  // namespace vek::win32
