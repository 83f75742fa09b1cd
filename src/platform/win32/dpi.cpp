/*
 * Answers DPI questions through the per-DPI functions of user32 where they exist, and through the
 * older system-wide calls where they do not. The function pointers are looked up once and shared
 * by the code here, which tests a pointer before calling through it. Metrics and fonts from the
 * older calls are scaled by the ratio of the wanted DPI to the screen's.
 */
#include "platform/win32/dpi.h"

namespace vek::win32 {
namespace {

// The per-DPI functions of Windows 10 (1607 and later), when the system has them.
struct DpiFunctions {
    UINT(WINAPI* dpiForWindow)(HWND) = nullptr;
    UINT(WINAPI* dpiForSystem)() = nullptr;
    int(WINAPI* metricsForDpi)(int, UINT) = nullptr;
    BOOL(WINAPI* adjustForDpi)(RECT*, DWORD, BOOL, DWORD, UINT) = nullptr;
    BOOL(WINAPI* parametersForDpi)(UINT, UINT, void*, UINT, UINT) = nullptr;
};

template <typename F>
void Find(HMODULE user32, const char* name, F& function) {
    // GetProcAddress gives null for a missing export, and that null is what selects the older call
    // later.
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

const DpiFunctions& Functions() {
    // Filled on the first call; a function's static is initialised once, even when threads race
    // for it.
    static const DpiFunctions functions = [] {
        DpiFunctions found;
        HMODULE user32 = GetModuleHandleW(L"user32.dll");
        if (!user32) return found;
        Find(user32, "GetDpiForWindow", found.dpiForWindow);
        Find(user32, "GetDpiForSystem", found.dpiForSystem);
        Find(user32, "GetSystemMetricsForDpi", found.metricsForDpi);
        Find(user32, "AdjustWindowRectExForDpi", found.adjustForDpi);
        Find(user32, "SystemParametersInfoForDpi", found.parametersForDpi);
        return found;
    }();
    return functions;
}

}  // namespace

UINT ScreenDpi() {
    if (Functions().dpiForSystem) return Functions().dpiForSystem();
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

UINT WindowDpi(HWND window) {
    // A null window, a missing function and a 0 from the call all lead to the screen's DPI.
    UINT dpi = window && Functions().dpiForWindow ? Functions().dpiForWindow(window) : 0;
    return dpi ? dpi : ScreenDpi();
}

// For example, a metric of 32 on a 96 DPI screen becomes 48 at 144 when scaled by hand.
int MetricForDpi(int index, UINT dpi) {
    if (Functions().metricsForDpi) return Functions().metricsForDpi(index, dpi);
    // Without per-DPI metrics the system's are those of the screen's DPI.
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
}

SIZE OuterSizeForDpi(int width, int height, DWORD style, DWORD exStyle, UINT dpi) {
    RECT rect{0, 0, width, height};
    if (Functions().adjustForDpi)
        Functions().adjustForDpi(&rect, style, FALSE, exStyle, dpi);
    else
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    // The rectangle grows outwards from the client area, so left can be negative: with borders of
    // 8, a width of 100 spans -8 to 108, which is 116.
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

HFONT CreateMessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (Functions().parametersForDpi) {
        if (!Functions().parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return nullptr;
    } else {
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
        // The older call gives the font at the screen's DPI. MulDiv keeps the sign of the height:
        // -12 at 96 DPI becomes -18 at 144.
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, static_cast<int>(dpi), static_cast<int>(ScreenDpi()));
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

HICON LoadIconForDpi(int iconId, int metric, UINT dpi) {
    int size = MetricForDpi(metric, dpi);
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

void ApplySuggestedRect(HWND window, LPARAM lParam) {
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vek::win32
