/*
 * Ties the release of Win32 resources to C++ scope. UniqueHandle holds the ownership logic and
 * asks its traits which value means "nothing held" and how to close, so a new handle type needs
 * only an alias. The guards acquire in the constructor and undo in the destructor. Locals are
 * destroyed in reverse order, so a guard belongs after the owners of the objects it uses.
 */
#pragma once
// One move-only owner for every kind of Win32 handle, and scoped guards for the GDI pairs that must
// be undone in the same scope.
#include <windows.h>

#include <utility>

namespace vek::win32 {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    // The source is left at the invalid value, so only one of the two closes the handle.
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != Traits::Invalid(); }
    // Gives up ownership without closing; the caller must close the result.
    Handle release() { return std::exchange(handle_, Traits::Invalid()); }
    // Stores the new handle before closing the old one. The argument must not be the handle
    // already held, which would be closed and yet kept.
    void reset(Handle handle = Traits::Invalid()) {
        Handle old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) Traits::Close(old);
    }

private:
    Handle handle_ = Traits::Invalid();
};

template <typename H, auto CloseFunction>
struct NullHandleTraits {
    using Handle = H;
    static Handle Invalid() { return nullptr; }
    static void Close(Handle h) { CloseFunction(h); }
};

// CreateFile reports failure as INVALID_HANDLE_VALUE; most other kernel calls as null.
struct FileHandleTraits {
    using Handle = HANDLE;
    // With null as the invalid value, a failed CreateFile would test as open and be passed to
    // CloseHandle.
    static Handle Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { CloseHandle(h); }
};

inline void DeleteGdiObject(HGDIOBJ object) {
    DeleteObject(object);
}

using UniqueKernelHandle = UniqueHandle<NullHandleTraits<HANDLE, CloseHandle>>;
using UniqueFileHandle = UniqueHandle<FileHandleTraits>;
using UniqueHkey = UniqueHandle<NullHandleTraits<HKEY, RegCloseKey>>;
using UniqueHmodule = UniqueHandle<NullHandleTraits<HMODULE, FreeLibrary>>;
using UniqueHicon = UniqueHandle<NullHandleTraits<HICON, DestroyIcon>>;
using UniqueHmenu = UniqueHandle<NullHandleTraits<HMENU, DestroyMenu>>;
using UniqueHbitmap = UniqueHandle<NullHandleTraits<HBITMAP, DeleteGdiObject>>;
using UniqueHfont = UniqueHandle<NullHandleTraits<HFONT, DeleteGdiObject>>;
using UniqueHbrush = UniqueHandle<NullHandleTraits<HBRUSH, DeleteGdiObject>>;
using UniqueHglobal = UniqueHandle<NullHandleTraits<HGLOBAL, GlobalFree>>;
using UniqueHwnd = UniqueHandle<NullHandleTraits<HWND, DestroyWindow>>;
using UniqueMemoryDc = UniqueHandle<NullHandleTraits<HDC, DeleteDC>>;

// GetDC / ReleaseDC: the release needs the window the DC came from.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// SelectObject, undone when the scope ends.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~SelectGuard() {
        // SelectObject reports failure as null, or as HGDI_ERROR for regions; neither can be
        // selected back.
        if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// GlobalLock / GlobalUnlock.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL memory) : memory_(memory), data_(GlobalLock(memory)) {}
    ~GlobalLockGuard() {
        // Unlocks only after a successful lock, so the block's lock count stays balanced.
        if (data_) GlobalUnlock(memory_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* data() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

// SetErrorMode, restored when the scope ends.
class ErrorModeGuard {
public:
    // The error mode belongs to the whole process, so other threads see the change while the guard
    // lives.
    explicit ErrorModeGuard(UINT mode) : old_(SetErrorMode(mode)) {}
    ~ErrorModeGuard() { SetErrorMode(old_); }
    ErrorModeGuard(const ErrorModeGuard&) = delete;
    ErrorModeGuard& operator=(const ErrorModeGuard&) = delete;

private:
    UINT old_;
};

}  // namespace vek::win32
