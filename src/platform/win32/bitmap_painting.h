#pragma once
// Paints a plain bitmap straight from its pixels: no GDI bitmap is made, so nothing is left to free.
#include <windows.h>

#include "base/bitmap.h"

namespace vek::win32 {

// The whole bitmap into `target` (stretched when the sizes differ, halftone then). On a palette screen
// the picture's colours are realised in the foreground for the drawing.
void PaintBitmap(HDC dc, const Bitmap& bitmap, const RECT& target);

}  // namespace vek::win32
