#include "platform/win32/bitmap_painting.h"

#include <vector>

#include "platform/win32/picture_palette.h"

namespace vek::win32 {

void PaintBitmap(HDC dc, const Bitmap& bitmap, const RECT& target) {
    if (bitmap.Empty()) return;
    // The header and up to 256 colours, in one block as BITMAPINFO expects them.
    std::vector<uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = bitmap.Width();
    info->bmiHeader.biHeight = -bitmap.Height();  // rows are stored top-down
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = bitmap.PixelFormat() == Bitmap::Format::Rgb24 ? 24 : 8;
    info->bmiHeader.biCompression = BI_RGB;
    const std::vector<Rgb>& palette = bitmap.Palette();
    info->bmiHeader.biClrUsed = static_cast<DWORD>(palette.size());
    for (size_t i = 0; i < palette.size() && i < 256; ++i)
        info->bmiColors[i] = RGBQUAD{palette[i].b, palette[i].g, palette[i].r, 0};
    const int width = target.right - target.left, height = target.bottom - target.top;
    // On a palette screen, a picture of full colour is dithered to its halftone palette.
    UniqueHpalette screenPalette = ScreenPaletteFor(dc, bitmap);
    RealizedPalette realized(dc, screenPalette.get());
    if (width != bitmap.Width() || height != bitmap.Height() || (screenPalette && palette.empty())) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
    }
    StretchDIBits(dc, target.left, target.top, width, height, 0, 0, bitmap.Width(), bitmap.Height(), bitmap.Data(),
                  info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace vek::win32
