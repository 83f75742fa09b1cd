#pragma once
// Pixels of the picture's format into pixels of the work bitmap's, a row at a time.
#include <array>
#include <cstdint>
#include <memory>

#include "compose/palette_map.h"
#include "compose/work_canvas.h"
#include "picture/picture_rows.h"

namespace vek {

class PixelConverter {
public:
    PixelConverter(const PictureLayout& from, const WorkCanvas& to);

    void Convert(const uint8_t* src, uint8_t* dst, int pixels);
    // Palette indices into B, G, R pixels through the picture's palette.
    void ExpandToBgr(const uint8_t* indices, uint8_t* bgr, int pixels) const;
    // Resampled B, G, R rows into the work bitmap.
    void FromBgr(const uint8_t* bgr, uint8_t* dst, int pixels);

private:
    Bitmap::Format from_, to_;
    std::array<uint8_t, 256 * 3> expand_{};
    std::array<uint8_t, 256> remap_{};
    bool samePalette_ = false;
    std::unique_ptr<PaletteMapper> mapper_;
};

}  // namespace vek
