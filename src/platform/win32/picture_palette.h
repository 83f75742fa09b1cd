#pragma once
// Pictures on palette screens (8 bits per pixel): the logical palette of an indexed picture, and its
// realisation in a device context while the picture is drawn.
#include <windows.h>

#include "base/bitmap.h"
#include "platform/win32/unique_handle.h"

namespace vek::win32 {

using UniqueHpalette = UniqueHandle<NullHandleTraits<HPALETTE, DeleteGdiObject>>;

// Version 0x300, one entry per palette colour (at most 256), flags 0. Empty for a picture without a
// palette.
UniqueHpalette CreatePicturePalette(const Bitmap& picture);

// The palette `picture` is drawn with on `dc`: none unless the device has a palette; there the picture's
// own, or for a picture of full colour a halftone palette. A palette screen shows only the colours
// realised for it: without one every pixel falls to the nearest of the system's twenty colours.
UniqueHpalette ScreenPaletteFor(HDC dc, const Bitmap& picture);

// Selects a palette into a device context as a foreground palette and realises it; the palette that
// was selected before comes back when the guard ends. A null palette does nothing.
class RealizedPalette {
public:
    RealizedPalette(HDC dc, HPALETTE palette);
    ~RealizedPalette();
    RealizedPalette(const RealizedPalette&) = delete;
    RealizedPalette& operator=(const RealizedPalette&) = delete;

private:
    HDC dc_;
    HPALETTE previous_ = nullptr;
};

}  // namespace vek::win32
