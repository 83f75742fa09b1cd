/*
 * Allocates zeroed pixel rows of padded length and reads or fills them in either format. Colours
 * for indexed bitmaps go through the palette, where Fill picks the entry by NearestPaletteIndex.
 */
#include "base/bitmap.h"

#include <algorithm>

#include "base/errors.h"

namespace vek {

size_t Bitmap::StrideFor(int width, Format format) {
    size_t bytes = static_cast<size_t>(width) * (format == Format::Rgb24 ? 3 : 1);
    // A 24-bit row of 37 pixels has 111 bytes; adding 3 and clearing the low two bits gives 112.
    return (bytes + 3) & ~size_t{3};
}

Bitmap::Bitmap(int width, int height, Format format) : width_(width), height_(height), format_(format) {
    if (width < 0 || height < 0) throw VekError("bitmap size is negative");
    // Computed in 64 bits so that the product cannot wrap before it is compared with the limit,
    // even where size_t has 32 bits.
    uint64_t stride = (static_cast<uint64_t>(width) * (format == Format::Rgb24 ? 3 : 1) + 3) & ~uint64_t{3};
    if (stride * static_cast<uint64_t>(height) > kMaxPixelBytes) throw VekError("bitmap is too large");
    stride_ = static_cast<size_t>(stride);
    pixels_.assign(stride_ * static_cast<size_t>(height), 0);
}

Rgb Bitmap::PixelAt(int x, int y) const {
    const uint8_t* p = Row(y);
    if (format_ == Format::Rgb24) return Rgb{p[x * 3 + 2], p[x * 3 + 1], p[x * 3]};
    uint8_t index = p[x];
    // An index beyond the palette reads as black instead of reaching outside the vector.
    return index < palette_.size() ? palette_[index] : Rgb{};
}

void Bitmap::Fill(Rgb colour) {
    if (format_ == Format::Indexed8) {
        uint8_t index = NearestPaletteIndex(palette_, colour);
        for (int y = 0; y < height_; ++y) std::fill(Row(y), Row(y) + width_, index);
        return;
    }
    for (int y = 0; y < height_; ++y) {
        uint8_t* p = Row(y);
        for (int x = 0; x < width_; ++x) {
            p[x * 3] = colour.b;
            p[x * 3 + 1] = colour.g;
            p[x * 3 + 2] = colour.r;
        }
    }
}

uint8_t NearestPaletteIndex(const std::vector<Rgb>& palette, Rgb colour) {
    int best = 0;
    long bestDistance = -1;
    for (size_t i = 0; i < palette.size() && i < 256; ++i) {
        long dr = palette[i].r - colour.r, dg = palette[i].g - colour.g, db = palette[i].b - colour.b;
        long distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of equally near entries. For grey 128 in a palette
        // of black and white, the distances are 49152 and 48387, so white wins.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return static_cast<uint8_t>(best);
}

}  // namespace vek
