/*
 * Reduces B, G, R pixels to indices into a palette of up to 256 colours. Colours are grouped into
 * coarse cells, and the palette is searched only when a cell is first met; later pixels of that
 * cell read the stored index. Mapping therefore changes the mapper, even for repeated use with one
 * palette.
 */
#include "compose/palette_map.h"

#include <algorithm>

namespace vek {

// One cell for each of 64 x 64 x 64 colour groups; -1 marks a cell not yet searched, so cells need
// more than a byte.
PaletteMapper::PaletteMapper(std::vector<Rgb> palette) : cells_(1 << 18, -1) {
    for (size_t i = 0; i < palette.size() && i < 256; ++i)
        byGreen_.push_back(Entry{palette[i].g, palette[i].r, palette[i].b, static_cast<uint8_t>(i)});
    std::stable_sort(byGreen_.begin(), byGreen_.end(), [](const Entry& a, const Entry& b) { return a.g < b.g; });
}

// From the entries nearest in green outwards, in both directions; a side stops once its green
// difference alone passes the best distance, since nothing beyond it can equal that.
uint8_t PaletteMapper::Nearest(Rgb colour) const {
    if (byGreen_.empty()) return 0;
    auto start = std::lower_bound(byGreen_.begin(), byGreen_.end(), static_cast<int>(colour.g),
                                  [](const Entry& e, int g) { return e.g < g; });
    long best = -1;
    int bestIndex = 0;
    auto consider = [&](const Entry& e) {
        long dr = e.r - colour.r, dg = e.g - colour.g, db = e.b - colour.b;
        long distance = dr * dr + dg * dg + db * db;
        // Equal distances go to the lower index, whichever side finds it first.
        if (best < 0 || distance < best || (distance == best && e.index < bestIndex)) {
            best = distance;
            bestIndex = e.index;
        }
    };
    auto up = start, down = start;
    bool upOpen = up != byGreen_.end(), downOpen = down != byGreen_.begin();
    while (upOpen || downOpen) {
        if (upOpen) {
            long dg = up->g - colour.g;
            // With green 100 and a best of 25, an entry of green 105 is still considered, as it
            // may tie; 106 gives 36 and closes the side.
            if (best >= 0 && dg * dg > best) {
                upOpen = false;
            } else {
                consider(*up);
                upOpen = ++up != byGreen_.end();
            }
        }
        if (downOpen) {
            long dg = (down - 1)->g - colour.g;
            if (best >= 0 && dg * dg > best) {
                downOpen = false;
            } else {
                consider(*--down);
                downOpen = down != byGreen_.begin();
            }
        }
    }
    return static_cast<uint8_t>(bestIndex);
}

uint8_t PaletteMapper::Map(uint8_t b, uint8_t g, uint8_t r) {
    // Six bits a channel, red highest: r 50, g 100, b 200 give 12, 25, 50 and cell 50802.
    size_t cell = (static_cast<size_t>(r >> 2) << 12) | (static_cast<size_t>(g >> 2) << 6) | (b >> 2);
    int16_t& known = cells_[cell];
    if (known < 0) {
        // Searching for the middle of the cell, not the pixel itself, keeps the index independent
        // of which colour came first: red 48 to 51 all search as 50.
        Rgb centre{static_cast<uint8_t>((r & 0xFC) | 2), static_cast<uint8_t>((g & 0xFC) | 2),
                   static_cast<uint8_t>((b & 0xFC) | 2)};
        known = Nearest(centre);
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
        // Runs from 6 to 248 and hits none of the cube's greys; with its 216 colours that makes
        // 256.
        uint8_t v = static_cast<uint8_t>(i * 255 / 41);
        palette.push_back(Rgb{v, v, v});
    }
    return palette;
}

}  // namespace vek
