#pragma once
// Small bitmap operations the loader needs; each returns a new bitmap.
#include "base/bitmap.h"

namespace vek {

// The picture stretched to width x height by picking the nearest pixel, palette kept.
Bitmap StretchNearest(const Bitmap& image, int width, int height);

// A width x height bitmap of the image's format, black (entry 0), with the image's rows copied in
// as the platform copies device-independent rows into a bitmap of another size: from the bottom up
// for bottom-up rows, from the top down otherwise; what does not fit is cut off.
Bitmap CopyIntoCanvas(const Bitmap& image, int width, int height, bool fromBottom);

}  // namespace vek
