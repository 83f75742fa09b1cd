/*
 * Checks the mapper's colour lookup against a plain nearest-entry search over the same palette.
 * The palettes come from the standard set, from a seeded generator and from hand-made lists that
 * hold ties. One grid of colours goes through both searches, and the first mismatch ends the test,
 * naming palette and colour.
 */
#include "compose/palette_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/bitmap.h"

namespace vek {
namespace {

std::vector<Rgb> RandomPalette(size_t size, uint32_t seed) {
    std::vector<Rgb> palette;
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1664525u + 1013904223u;
        palette.push_back(
            Rgb{static_cast<uint8_t>(seed >> 24), static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8)});
    }
    return palette;
}

// The mapper's pruned search must give what measuring every entry gives, ties to the lowest index.
TEST(PaletteMapper, FindsTheNearestEntryAsTheFullSearchDoes) {
    std::vector<Rgb> withTwins = RandomPalette(200, 7);
    withTwins.insert(withTwins.end(), withTwins.begin(), withTwins.begin() + 36);  // the same colours again
    // Entries 2 and 3 differ only in blue, 40 and 60, so a centre with blue 50 is equally far from
    // both and 3 must not win there.
    std::vector<Rgb> equidistant{{100, 10, 50}, {100, 30, 50}, {100, 20, 40}, {100, 20, 60}, {90, 20, 50}};
    const std::vector<std::vector<Rgb>> palettes{StandardPalette(), RandomPalette(236, 1), withTwins,
                                                 equidistant,       {{12, 200, 7}},        RandomPalette(300, 3)};
    for (size_t p = 0; p < palettes.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "palette " << p);
        PaletteMapper mapper(palettes[p]);
        for (int r = 0; r < 256; r += 12)
            for (int g = 0; g < 256; g += 4)
                for (int b = 0; b < 256; b += 12) {
                    // The mapper answers for a block of four levels per channel, so the reference
                    // search is given the block's centre: 12 becomes 14, 252 becomes 254.
                    Rgb centre{static_cast<uint8_t>((r & 0xFC) | 2), static_cast<uint8_t>((g & 0xFC) | 2),
                               static_cast<uint8_t>((b & 0xFC) | 2)};
                    ASSERT_EQ(mapper.Map(static_cast<uint8_t>(b), static_cast<uint8_t>(g), static_cast<uint8_t>(r)),
                              NearestPaletteIndex(palettes[p], centre))
                        << r << "," << g << "," << b;
                }
    }
}

}  // namespace
}  // namespace vek
