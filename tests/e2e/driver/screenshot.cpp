/*
 * Takes the screen as BMP bytes and either keeps them as a file or examines their pixels.
 * ScreenBmpBytes does the capture for everything here; WriteScreenshot puts the bytes into the
 * build tree. CaptureScreen goes through a temporary file so that ReadBmpFile can decode it, and
 * DrawnThemed looks for blue in that image. SavePaintedScreenshot first asks for a repaint and
 * then waits for the picture to settle, because the window may belong to another process that
 * paints in its own time.
 */
#include "e2e/driver/screenshot.h"

#include <algorithm>
#include <chrono>

#include <windows.h>

#include <gtest/gtest.h>

#include "e2e/driver/driver.h"

namespace vek::e2e {

namespace {

// Copies the screen, every monitor of it, into a top-down 24-bit DIB and returns its file bytes.
std::string ScreenBmpBytes(int& width, int& height) {
    width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof bmi.bmiHeader;
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    // The virtual screen's corner is the source origin; it is negative when a monitor lies left of
    // or above the primary one.
    BitBlt(memory, 0, 0, width, height, screen, GetSystemMetrics(SM_XVIRTUALSCREEN),
           GetSystemMetrics(SM_YVIRTUALSCREEN), SRCCOPY);
    // GDI may batch drawing calls, so the copy must be finished before the bits are read directly.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: 1366 pixels take 4098 bytes and a stride of
    // 4100.
    size_t stride = ((static_cast<size_t>(width) * 3 + 3) / 4) * 4;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof bmi.bmiHeader;
    file.bfSize = static_cast<DWORD>(file.bfOffBits + stride * height);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&bmi.bmiHeader), sizeof bmi.bmiHeader);
    bytes.append(static_cast<const char*>(bits), stride * height);
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bytes;
}

std::string WriteScreenshot(const std::string& name, const std::string& bytes) {
    std::wstring folder = BuildFolder() + L"\\screenshots";
    CreateDirectoryW(folder.c_str(), nullptr);
    std::string path = Narrow(folder) + "\\" + name + ".bmp";
    WriteFileBytes(path, bytes);
    return path;
}

}  // namespace

std::string SaveScreenshot(const std::string& name) {
    int width = 0, height = 0;
    return WriteScreenshot(name, ScreenBmpBytes(width, height));
}

BmpImage CaptureScreen() {
    // The fixed name means that a screenshot saved as "_capture" would be overwritten and deleted
    // here.
    std::string path = SaveScreenshot("_capture");
    auto image = ReadBmpFile(path);
    EXPECT_TRUE(image.has_value());
    DeleteFileA(path.c_str());
    return image.value_or(BmpImage{});
}

namespace {

// Looks at the window and its visible direct children, not deeper. Passing FALSE leaves the
// background unerased, so asking changes nothing on the screen.
bool HasUpdateRegion(HWND window) {
    if (GetUpdateRect(window, nullptr, FALSE)) return true;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return true;
    }
    return false;
}

}  // namespace

std::string SavePaintedScreenshot(const std::string& name, HWND window) {
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (HasUpdateRegion(window) && std::chrono::steady_clock::now() < end) Sleep(20);
    // A control that has begun to paint has no update region while it still draws (the tab control,
    // at the bottom of its dialog's order, paints last and slowest): the screen is taken once two
    // looks in a row agree.
    int width = 0, height = 0;
    std::string bytes = ScreenBmpBytes(width, height);
    // Gives up after about a second: a screen that never holds still is saved as it was last seen.
    for (const auto steady = std::chrono::steady_clock::now() + std::chrono::seconds(1);
         std::chrono::steady_clock::now() < steady;) {
        Sleep(50);
        std::string again = ScreenBmpBytes(width, height);
        if (again == bytes) break;
        bytes = std::move(again);
    }
    return WriteScreenshot(name, bytes);
}

bool DrawnThemed(HWND button) {
    const BmpImage screen = CaptureScreen();
    RECT rect{};
    GetWindowRect(button, &rect);
    // For a button from x = 100 to 175, columns 100 to 102 and 172 to 174 belong to the frame, as
    // do the top and bottom three rows.
    constexpr int kEdge = 3;  // the frame of the button, its caption and face left out
    for (int y = std::max(0L, rect.top); y < std::min(LONG(screen.height), rect.bottom); ++y) {
        for (int x = std::max(0L, rect.left); x < std::min(LONG(screen.width), rect.right); ++x) {
            const bool inside =
                x >= rect.left + kEdge && x < rect.right - kEdge && y >= rect.top + kEdge && y < rect.bottom - kEdge;
            const Colour c = screen.At(x, y);
            // A grey has equal parts and a difference of 0; blue must exceed red by more than 40,
            // so slight tints do not count.
            if (!inside && c.b > c.r + 40) return true;
        }
    }
    return false;
}

}  // namespace vek::e2e
