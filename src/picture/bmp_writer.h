#pragma once
// Windows bitmap files: file header, info header, the palette for 8-bit pictures, then the rows
// bottom-up as every reader of the format expects.
#include <string>

#include "picture/bitmap.h"

namespace vek {

std::string EncodeBmp(const Bitmap& bitmap);

}  // namespace vek
