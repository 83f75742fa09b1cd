#include "compose/palette_map.h"

namespace vek {

PaletteMapper::PaletteMapper(std::vector<Rgb> palette) : palette_(std::move(palette)), cells_(1 << 18, -1) {}

uint8_t PaletteMapper::Map(uint8_t b, uint8_t g, uint8_t r) {
    size_t cell = (static_cast<size_t>(r >> 2) << 12) | (static_cast<size_t>(g >> 2) << 6) | (b >> 2);
    int16_t& known = cells_[cell];
    if (known < 0) {
        Rgb centre{static_cast<uint8_t>((r & 0xFC) | 2), static_cast<uint8_t>((g & 0xFC) | 2),
                   static_cast<uint8_t>((b & 0xFC) | 2)};
        known = NearestPaletteIndex(palette_, centre);
    }
    return static_cast<uint8_t>(known);
}

void PaletteMapper::MapRow(const uint8_t* bgr, uint8_t* indices, int pixels) {
    for (int x = 0; x < pixels; ++x, bgr += 3) indices[x] = Map(bgr[0], bgr[1], bgr[2]);
}

std::vector<Rgb> StandardPalette() {
    std::vector<Rgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(
                    Rgb{static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)});
    // Greys between the cube's own, 40 of them.
    for (int i = 1; i <= 40; ++i) {
        uint8_t v = static_cast<uint8_t>(i * 255 / 41);
        palette.push_back(Rgb{v, v, v});
    }
    return palette;
}

}  // namespace vek
