/*
 * Both operations copy pixels unblended in the source's own format and carry its palette along, so
 * palette indices keep their colours.
 */
#include "picture/picture_ops.h"

#include <algorithm>
#include <cstring>

namespace vek {

Bitmap StretchNearest(const Bitmap& image, int width, int height) {
    Bitmap out(width, height, image.PixelFormat());
    out.Palette() = image.Palette();
    if (image.Empty()) return out;
    const int bpp = image.BytesPerPixel();
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps the row below image.Height(): 2 rows stretched to 5 read 0, 0, 0, 1,
        // 1. The product is 64-bit so that it cannot overflow.
        const uint8_t* src = image.Row(static_cast<int>(static_cast<int64_t>(y) * image.Height() / height));
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < width; ++x) {
            int sx = static_cast<int>(static_cast<int64_t>(x) * image.Width() / width);
            std::memcpy(dst + x * bpp, src + sx * bpp, bpp);
        }
    }
    return out;
}

Bitmap CopyIntoCanvas(const Bitmap& image, int width, int height, bool fromBottom) {
    Bitmap out(width, height, image.PixelFormat());
    out.Palette() = image.Palette();
    const int rows = std::min(height, image.Height());
    const size_t bytes = static_cast<size_t>(std::min(width, image.Width())) * image.BytesPerPixel();
    for (int k = 0; k < rows; ++k) {
        // From the bottom, 3 rows in a canvas of 5 land in rows 2 to 4, and 5 rows in one of 3
        // lose their top two.
        int from = fromBottom ? image.Height() - 1 - k : k;
        int to = fromBottom ? height - 1 - k : k;
        std::memcpy(out.Row(to), image.Row(from), bytes);
    }
    return out;
}

}  // namespace vek
