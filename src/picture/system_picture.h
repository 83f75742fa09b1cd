#pragma once
// A picture read through the system's codecs: the first frame, turned the right way up, its
// transparency laid over the desktop colour, at full size in 24-bit colour.
#include <optional>
#include <string>

#include "base/bitmap.h"
#include "platform/system_codecs.h"

namespace vek {

// The most pixels a picture of the system's codecs may have: the decoder holds the frame in 32-bit
// colour beside our 24-bit copy, and both must fit a 32-bit process.
inline constexpr int64_t kMaxSystemPicturePixels = int64_t{1} << 27;

struct SystemPictureRead {
    SystemDecodeResult result = SystemDecodeResult::NoDecoder;
    std::optional<Bitmap> picture;  // with Decoded
    int width = 0, height = 0;      // the stored size, also when it was refused as too large
};

SystemPictureRead ReadSystemPicture(SystemCodecs& codecs, const std::string& path, Rgb background);

}  // namespace vek
