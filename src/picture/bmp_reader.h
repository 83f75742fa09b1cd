#pragma once
// Windows bitmap files of every kind users have: 1, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8, bit
// fields, top-down and bottom-up rows, OS/2 core headers.
#include <optional>
#include <string>
#include <string_view>

#include "base/bitmap.h"
#include "platform/file_system.h"

namespace vek {

// 8 bits or fewer come out Indexed8 with the file's palette, the others Rgb24. nullopt, with the
// reason in `errorUtf8`, for a file that is not a valid bitmap or whose pixels would exceed
// `maxPixelBytes`.
std::optional<Bitmap> DecodeBmp(std::string_view bytes,
                                std::string* errorUtf8,
                                uint64_t maxPixelBytes = Bitmap::kMaxPixelBytes);

// Whether the file `reader` reads from start to end is a bitmap file DecodeBmp would take, as far as
// its headers tell without decoding a pixel (and whatever its size): for a file handed to another
// reader, which shows nothing and says nothing for a file it cannot read. False, with the reason in
// `errorUtf8`, when it is not.
bool CheckBmpFile(FileReader& reader, std::string* errorUtf8);

}  // namespace vek
