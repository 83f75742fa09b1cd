/*
 * Moves rows between the picture's pixel format and the work bitmap's. The constructor prepares
 * the tables and the palette mapper that the two formats call for, so indexed rows later cost one
 * lookup a pixel. Convert chooses its path by the pair of formats, while FromBgr looks only at the
 * target, since resampled rows are B, G, R whatever the picture was.
 */
#include "compose/pixel_converter.h"

#include <cstring>

namespace vek {

PixelConverter::PixelConverter(const PictureLayout& from, const WorkCanvas& to)
    : from_(from.format), to_(to.PixelFormat()) {
    if (from_ == Bitmap::Format::Indexed8) {
        // A palette shorter than 256 leaves the remaining entries at zero, so a stray index reads
        // as black.
        for (size_t i = 0; i < from.palette.size() && i < 256; ++i) {
            expand_[i * 3] = from.palette[i].b;
            expand_[i * 3 + 1] = from.palette[i].g;
            expand_[i * 3 + 2] = from.palette[i].r;
        }
    }
    if (to_ == Bitmap::Format::Indexed8) {
        mapper_ = std::make_unique<PaletteMapper>(to.Palette());
        if (from_ == Bitmap::Format::Indexed8) {
            samePalette_ = from.palette == to.Palette();
            for (int i = 0; i < 256; ++i)
                remap_[i] = mapper_->Map(expand_[i * 3], expand_[i * 3 + 1], expand_[i * 3 + 2]);
        }
    }
}

void PixelConverter::Convert(const uint8_t* src, uint8_t* dst, int pixels) {
    using F = Bitmap::Format;
    if (from_ == F::Rgb24 && to_ == F::Rgb24) {
        std::memcpy(dst, src, static_cast<size_t>(pixels) * 3);
    } else if (from_ == F::Indexed8 && to_ == F::Indexed8) {
        // Equal palettes bypass the mapper, which could move an index to a lower duplicate or to a
        // neighbour sharing its colour cell.
        if (samePalette_)
            std::memcpy(dst, src, static_cast<size_t>(pixels));
        else
            for (int x = 0; x < pixels; ++x) dst[x] = remap_[src[x]];
    } else if (from_ == F::Indexed8) {
        ExpandToBgr(src, dst, pixels);
    } else {
        mapper_->MapRow(src, dst, pixels);
    }
}

void PixelConverter::ExpandToBgr(const uint8_t* indices, uint8_t* bgr, int pixels) const {
    for (int x = 0; x < pixels; ++x, bgr += 3) std::memcpy(bgr, &expand_[indices[x] * 3], 3);
}

void PixelConverter::FromBgr(const uint8_t* bgr, uint8_t* dst, int pixels) {
    if (to_ == Bitmap::Format::Rgb24)
        std::memcpy(dst, bgr, static_cast<size_t>(pixels) * 3);
    else
        mapper_->MapRow(bgr, dst, pixels);
}

}  // namespace vek
