#pragma once
// The one message pattern of our windows: Window<T> binds the T object to its HWND at WM_NCCREATE
// and sends every message to T::HandleMessage, a short switch that calls one handler per event.
// Nothing escapes a message: exceptions end in the standard error box.
#include <windows.h>

#include <string>

#include "platform/win32/error_box.h"

namespace vek::win32 {

struct WindowClass {
    const wchar_t* name;
    UINT style = 0;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
};

// Registers `windowClass` with `procedure` once per process; later calls are no-ops.
void RegisterWindowClass(const WindowClass& windowClass, WNDPROC procedure, int extraBytes = 0);

// The outer size of a window whose client area is `clientWidth` x `clientHeight`.
SIZE OuterSize(int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

template <typename T>
class Window {
public:
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return hwnd_; }

protected:
    Window() = default;
    // The wrapper created its window, so it destroys it when it goes first.
    // The derived part is gone by now, so the last messages go to the default handling.
    ~Window() {
        if (!hwnd_) return;
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }

    // Throws VekError when the window cannot be created.
    void Create(const WindowClass& windowClass,
                const std::wstring& caption,
                DWORD style,
                DWORD exStyle,
                int x,
                int y,
                int width,
                int height,
                HWND owner);

    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        T* self = nullptr;
        if (message == WM_NCCREATE) {
            self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            static_cast<Window*>(self)->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        } else {
            self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        }
        if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
            static_cast<Window*>(self)->hwnd_ = nullptr;
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
        LRESULT result = 0;
        bool failed = true;
        GuardCallback(hwnd, [&] {
            result = self->HandleMessage(message, wParam, lParam);
            failed = false;
        });
        return failed ? DefWindowProcW(hwnd, message, wParam, lParam) : result;
    }

    HWND hwnd_ = nullptr;
};

void ThrowLastError(const char* what);

template <typename T>
void Window<T>::Create(const WindowClass& windowClass,
                       const std::wstring& caption,
                       DWORD style,
                       DWORD exStyle,
                       int x,
                       int y,
                       int width,
                       int height,
                       HWND owner) {
    RegisterWindowClass(windowClass, &Window::Procedure);
    HWND created = CreateWindowExW(exStyle, windowClass.name, caption.c_str(), style, x, y, width, height, owner,
                                   nullptr, GetModuleHandleW(nullptr), static_cast<T*>(this));
    if (!created) ThrowLastError("CreateWindowEx");
}

}  // namespace vek::win32
