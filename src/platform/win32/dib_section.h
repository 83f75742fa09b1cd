#pragma once
// A GDI DIB section holding a copy of a plain bitmap, for drawing it with BitBlt or as a pattern.
#include <windows.h>

#include "base/bitmap.h"
#include "platform/win32/unique_handle.h"

namespace vek::win32 {

// Null when the section cannot be made (out of memory, an empty bitmap).
UniqueHbitmap CreateDibSection(const Bitmap& bitmap);

}  // namespace vek::win32
