#pragma once
// Sizes for the DPI a window is drawn at. Windows 10 tracks a DPI per window (and per monitor);
// Windows 7 and 8 only have the screen's, so the per-window functions are looked up at run time.
// Sizes in code are written at 96 DPI and scaled here; composition works in physical pixels and
// never goes through these.
#include <windows.h>

namespace vek::win32 {

inline constexpr UINT kDefaultDpi = 96;

// The window's DPI where the system has one per window, else the screen's.
UINT WindowDpi(HWND window);
// The screen's DPI (the primary monitor's where the system has one per monitor).
UINT ScreenDpi();

// A length written at 96 DPI, at `dpi`.
inline int Scale(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), static_cast<int>(kDefaultDpi));
}
inline RECT Scale(const RECT& rect, UINT dpi) {
    return RECT{Scale(rect.left, dpi), Scale(rect.top, dpi), Scale(rect.right, dpi), Scale(rect.bottom, dpi)};
}

// GetSystemMetrics at `dpi` (SM_CXICON, SM_CXSMICON, ...).
int MetricForDpi(int index, UINT dpi);
// The outer size of a window whose client area is `width` x `height` at `dpi`.
SIZE OuterSizeForDpi(int width, int height, DWORD style, DWORD exStyle, UINT dpi);
// The system's message font at `dpi`; the caller owns it (nullptr when the system has none).
HFONT CreateMessageFont(UINT dpi);
// An icon resource at the size of the metric (SM_CXICON or SM_CXSMICON) at `dpi`; the caller owns it.
HICON LoadIconForDpi(int iconId, int metric, UINT dpi);

// WM_DPICHANGED: moves and sizes `window` to the rectangle the system suggests (in `lParam`).
void ApplySuggestedRect(HWND window, LPARAM lParam);

}  // namespace vek::win32
