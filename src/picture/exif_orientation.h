#pragma once
// The orientation tag (0x0112) of a JPEG's EXIF block, the body of its APP1 marker.
#include <cstddef>
#include <cstdint>

namespace vek {

// 1 to 8 as the tag says; 1 for a block that is not EXIF, is malformed, or has no usable tag.
int ExifOrientation(const uint8_t* app1, size_t size);

}  // namespace vek
