/*
 * Encodes two tiny pictures and reads the resulting bytes back at fixed offsets, so the layout is
 * checked without the decoder's help. The first covers 24 bits with row padding and bottom-up
 * order, the second the colour table of an 8 bit picture.
 */
#include "picture/bmp_writer.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

// Each char goes through uint8_t first, since a signed char of 0x80 or more would spread its sign
// over the higher bytes. The caller must know that four bytes are there.
uint32_t Read32(const std::string& bytes, size_t at) {
    return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
           static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint16_t Read16(const std::string& bytes, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

TEST(EncodeBmp, WritesHeadersAndRowsBottomUp) {
    Bitmap picture(3, 2, Bitmap::Format::Rgb24);  // 9 bytes a row, padded to 12
    picture.Row(0)[0] = 1;                        // blue of the top-left pixel
    picture.Row(1)[8] = 2;                        // red of the bottom-right pixel
    std::string bytes = EncodeBmp(picture);
    // Asserted first, because the reads below do not check their range.
    ASSERT_EQ(bytes.size(), 54u + 24u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(Read32(bytes, 2), 78u);   // file size
    EXPECT_EQ(Read32(bytes, 10), 54u);  // pixel offset
    EXPECT_EQ(Read32(bytes, 14), 40u);
    EXPECT_EQ(Read32(bytes, 18), 3u);
    EXPECT_EQ(Read32(bytes, 22), 2u) << "a positive height: rows bottom-up";
    EXPECT_EQ(Read16(bytes, 26), 1u);
    EXPECT_EQ(Read16(bytes, 28), 24u);
    EXPECT_EQ(Read32(bytes, 30), 0u);   // BI_RGB
    EXPECT_EQ(Read32(bytes, 34), 24u);  // image size
    EXPECT_EQ(bytes[54 + 8], 2) << "the bottom row comes first";
    // The top row starts one padded row later, at 54 + 12 = 66.
    EXPECT_EQ(bytes[54 + 12], 1);
}

TEST(EncodeBmp, WritesThePaletteOfEightBitPictures) {
    Bitmap picture(5, 1, Bitmap::Format::Indexed8);
    picture.Palette() = {{10, 20, 30}, {40, 50, 60}};
    picture.Row(0)[4] = 1;
    std::string bytes = EncodeBmp(picture);
    // Headers, two table entries of 4 bytes, and one row of 5 bytes padded to 8: 70 in all.
    ASSERT_EQ(bytes.size(), 54u + 2 * 4 + 8);
    EXPECT_EQ(Read16(bytes, 28), 8u);
    EXPECT_EQ(Read32(bytes, 46), 2u) << "colours used";
    EXPECT_EQ(Read32(bytes, 10), 62u);
    EXPECT_EQ(bytes.substr(54, 8), std::string("\x1E\x14\x0A\x00\x3C\x32\x28\x00", 8)) << "B, G, R, 0";
    EXPECT_EQ(bytes[62 + 4], 1);
}

}  // namespace
}  // namespace vek
