#pragma once
// Maps colours to the nearest entry of a palette, remembering answers by colour cell, so that
// resampled rows can go to an 8-bit bitmap at a cost independent of the palette's size.
#include <cstdint>
#include <vector>

#include "base/bitmap.h"

namespace vek {

class PaletteMapper {
public:
    explicit PaletteMapper(std::vector<Rgb> palette);
    // The entry nearest to the centre of the colour's cell (6 bits a channel).
    uint8_t Map(uint8_t b, uint8_t g, uint8_t r);
    // B, G, R pixels to palette indices.
    void MapRow(const uint8_t* bgr, uint8_t* indices, int pixels);

private:
    struct Entry {
        int g, r, b;
        uint8_t index;
    };
    // NearestPaletteIndex's answer, lowest index among equals, found without measuring every entry.
    uint8_t Nearest(Rgb colour) const;

    std::vector<Entry> byGreen_;  // the entries in order of green, then of index
    std::vector<int16_t> cells_;  // -1 until first asked
};

// The palette used when an 8-bit work bitmap is wanted for a picture that brings none of its own:
// a 6 x 6 x 6 colour cube and a ramp of greys.
std::vector<Rgb> StandardPalette();

}  // namespace vek
