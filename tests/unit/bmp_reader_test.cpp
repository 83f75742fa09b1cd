/*
 * Encodes one small picture as bitmaps of several depths, header sizes, row orders and
 * compressions, and checks that DecodeBmp gives the same pixels back from each. Files go from a
 * DibSpec through MakeBmp to the decoder, and the reader helpers below supply the pixel values
 * that PackRows packs. A second group changes or cuts a good file in one way after another and
 * expects an empty result with an error text. The last test pins the memory limit to the byte.
 */
#include "picture/bmp_reader.h"

#include <gtest/gtest.h>

#include "picture/dib_decoder.h"
#include "support/bmp_builder.h"

namespace vek {
namespace {

using test::DibSpec;
using test::MakeBmp;
using test::PackRows;

// Channels are only 0 or 255, so a 5 or 6 bit channel widens back to the exact colour and the
// pixels can be compared for equality.
const Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kYellow{255, 255, 0};
// The 3 x 2 picture every case encodes, top row first.
const std::vector<Rgb> kPicture = {kRed, kGreen, kBlue, kWhite, kBlack, kYellow};
// The order is chosen apart from the order in the picture, so a decoder that mixed up indices and
// positions would be noticed.
const std::vector<Rgb> kPalette = {kBlack, kWhite, kRed, kGreen, kBlue, kYellow};
// Where each pixel of kPicture stands in kPalette: red is entry 2, green 3, blue 4, then white 1,
// black 0 and yellow 5. The two tables must be changed together.
const std::vector<uint32_t> kIndices = {2, 3, 4, 1, 0, 5};

// Encodes kPicture pixel by pixel, top row first. The row order in the file is left to the last
// argument of PackRows, which is true for the top-down cases.
std::vector<uint32_t> Values(uint32_t (*encode)(Rgb)) {
    std::vector<uint32_t> out;
    for (Rgb c : kPicture) out.push_back(encode(c));
    return out;
}
// Five bits a channel, the layout without masks. Only zero or full channels come out right: yellow
// gives 0x7C00 | 0x03E0 = 0x7FE0.
uint32_t Rgb555(Rgb c) {
    return (c.r ? 0x7C00 : 0) | (c.g ? 0x03E0 : 0) | (c.b ? 0x001F : 0);
}
// Green has six bits here, so yellow becomes 0xFFE0. The layout must agree with the masks given in
// the 5-6-5 case.
uint32_t Rgb565(Rgb c) {
    return (c.r ? 0xF800 : 0) | (c.g ? 0x07E0 : 0) | (c.b ? 0x001F : 0);
}
// Serves both 24 and 32 bits: with the low byte stored first, the file holds blue, green, red.
uint32_t Rgb888(Rgb c) {
    return c.r << 16 | c.g << 8 | c.b;
}
// Red sits in the low byte, the reverse of the usual order, so the version 5 case passes only if
// the decoder uses the masks in the header. Red is 0x0000FF here.
uint32_t Bgr888(Rgb c) {
    return c.b << 16 | c.g << 8 | c.r;
}

// Without a colour count a file carries the full table for its depth, 16 entries for 4 bits and
// 256 for 8, so the six colours are filled up with black.
std::vector<Rgb> Padded(std::vector<Rgb> palette, size_t size) {
    palette.resize(size, kBlack);
    return palette;
}

// Cases that cannot show all six colours, or leave some pixels out, give their own expected
// pixels; the others fall back on kPicture.
struct Case {
    const char* name;
    DibSpec dib;
    Bitmap::Format format;
    std::vector<Rgb> expected = kPicture;
};

// Depths up to 8 bits must stay indexed, and deeper ones must become 24 bits.
TEST(DecodeBmp, ReadsEveryKindOfBitmap) {
    // In the RLE data a zero byte is an escape: 0 0 ends a row, 0 1 ends the picture, 0 2 is a
    // delta, and a larger second byte starts an absolute run padded to an even length. So 0 3 1 0
    // 5 0 is white, black, yellow and one pad byte. In RLE4 the run 2 0x23 alternates the two
    // halves, giving indices 2 and 3. The strings need an explicit length because they contain
    // zero bytes.
    std::vector<Case> cases = {
        {"1 bit",
         {.width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {kBlack, kWhite},
          .pixels = PackRows(1, 3, {1, 0, 1, 0, 1, 1}, false)},
         Bitmap::Format::Indexed8,
         {kWhite, kBlack, kWhite, kBlack, kWhite, kWhite}},
        {"4 bits, full table",
         {.width = 3,
          .height = 2,
          .bitCount = 4,
          .palette = Padded(kPalette, 16),
          .pixels = PackRows(4, 3, kIndices, false)},
         Bitmap::Format::Indexed8},
        {"8 bits, six colours used",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .coloursUsed = 6,
          .palette = kPalette,
          .pixels = PackRows(8, 3, kIndices, false)},
         Bitmap::Format::Indexed8},
        {"8 bits, top-down",
         {.width = 3,
          .height = -2,
          .bitCount = 8,
          .coloursUsed = 6,
          .palette = kPalette,
          .pixels = PackRows(8, 3, kIndices, true)},
         Bitmap::Format::Indexed8},
        {"16 bits, 5-5-5",
         {.width = 3, .height = 2, .bitCount = 16, .pixels = PackRows(16, 3, Values(Rgb555), false)},
         Bitmap::Format::Rgb24},
        {"16 bits, 5-6-5 bit fields",
         {.width = 3,
          .height = 2,
          .bitCount = 16,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = PackRows(16, 3, Values(Rgb565), false)},
         Bitmap::Format::Rgb24},
        {"24 bits",
         {.width = 3, .height = 2, .bitCount = 24, .pixels = PackRows(24, 3, Values(Rgb888), false)},
         Bitmap::Format::Rgb24},
        {"24 bits, top-down",
         {.width = 3, .height = -2, .bitCount = 24, .pixels = PackRows(24, 3, Values(Rgb888), true)},
         Bitmap::Format::Rgb24},
        {"32 bits",
         {.width = 3, .height = 2, .bitCount = 32, .pixels = PackRows(32, 3, Values(Rgb888), false)},
         Bitmap::Format::Rgb24},
        {"32 bits, masks inside a version 5 header",
         {.headerSize = 124,
          .width = 3,
          .height = 2,
          .bitCount = 32,
          .compression = 3,
          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
          .pixels = PackRows(32, 3, Values(Bgr888), false)},
         Bitmap::Format::Rgb24},
        {"OS/2 core header, 1 bit",
         {.headerSize = 12,
          .width = 3,
          .height = 2,
          .bitCount = 1,
          .palette = {kRed, kBlue},
          .pixels = PackRows(1, 3, {0, 1, 0, 1, 0, 1}, false)},
         Bitmap::Format::Indexed8,
         {kRed, kBlue, kRed, kBlue, kRed, kBlue}},
        {"OS/2 core header, 24 bits",
         {.headerSize = 12, .width = 3, .height = 2, .bitCount = 24, .pixels = PackRows(24, 3, Values(Rgb888), false)},
         Bitmap::Format::Rgb24},
        {"OS/2 2.x header of 16 bytes, 8 bits",
         {.headerSize = 16,
          .width = 3,
          .height = 2,
          .bitCount = 8,
          .palette = Padded(kPalette, 256),
          .pixels = PackRows(8, 3, kIndices, false)},
         Bitmap::Format::Indexed8},
        {"OS/2 2.x header of 64 bytes, 24 bits",
         {.headerSize = 64, .width = 3, .height = 2, .bitCount = 24, .pixels = PackRows(24, 3, Values(Rgb888), false)},
         Bitmap::Format::Rgb24},
        // Bottom row as one absolute run, then the top row as three runs.
        {"RLE8",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .compression = 1,
          .coloursUsed = 6,
          .palette = kPalette,
          .pixels = std::string("\0\3\1\0\5\0\0\0\1\2\1\3\1\4\0\1", 16)},
         Bitmap::Format::Indexed8},
        {"RLE4",
         {.width = 3,
          .height = 2,
          .bitCount = 4,
          .compression = 2,
          .coloursUsed = 6,
          .palette = kPalette,
          .pixels = std::string("\0\3\x10\x50\0\0\2\x23\1\x40\0\1", 12)},
         Bitmap::Format::Indexed8},
        // A delta skips to the top row's middle; skipped pixels are index 0.
        {"RLE8 with a delta",
         {.width = 3,
          .height = 2,
          .bitCount = 8,
          .compression = 1,
          .coloursUsed = 6,
          .palette = kPalette,
          .pixels = std::string("\0\2\1\1\1\3\0\1", 8)},
         Bitmap::Format::Indexed8,
         {kBlack, kGreen, kBlack, kBlack, kBlack, kBlack}},
    };
    // The size is asserted before the pixels are read, so PixelAt stays inside the picture. A
    // failed assertion ends the whole test, not just this case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto bitmap = DecodeBmp(MakeBmp(c.dib), &error);
        ASSERT_TRUE(bitmap) << error;
        ASSERT_EQ(bitmap->Width(), 3);
        ASSERT_EQ(bitmap->Height(), 2);
        EXPECT_EQ(bitmap->PixelFormat(), c.format);
        // Pixel 4, for example, is column 1 of the lower row.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(bitmap->PixelAt(i % 3, i / 3), c.expected[i]) << "pixel " << i;
    }
}

// The error pointer may be null, as here. Row 0 is the top row although the file stores it last,
// so its first index is 2, red.
TEST(DecodeBmp, KeepsThePaletteOfIndexedFiles) {
    DibSpec dib{.width = 3,
                .height = 2,
                .bitCount = 8,
                .coloursUsed = 6,
                .palette = kPalette,
                .pixels = PackRows(8, 3, kIndices, false)};
    auto bitmap = DecodeBmp(MakeBmp(dib), nullptr);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Palette(), kPalette);
    EXPECT_EQ(bitmap->Row(0)[0], 2) << "indices are kept, not remapped";
}

// Each entry starts from one good file or is too short or foreign to be a bitmap, so a refusal can
// be traced to the change named in it.
TEST(DecodeBmp, RefusesBrokenFiles) {
    const DibSpec good{.width = 3,
                       .height = 2,
                       .bitCount = 8,
                       .coloursUsed = 6,
                       .palette = kPalette,
                       .pixels = PackRows(8, 3, kIndices, false)};
    const std::string goodFile = MakeBmp(good);
    // Works on a copy of the good description and builds the file anew, so changes do not add up
    // from entry to entry.
    auto with = [&](auto change) {
        DibSpec s = good;
        change(s);
        return MakeBmp(s);
    };
    // The data is moved into the description; this works because the inner lambda runs just once,
    // before the outer one returns.
    auto rle8 = [&](std::string data) {
        return with([&](DibSpec& s) {
            s.compression = 1;
            s.pixels = std::move(data);
        });
    };
    // Overwrites four bytes of the finished file, low byte first, and leaves the layout as it was.
    // At offset 14, just after the file header, this is the header size: 4000 is written as A0 0F
    // 00 00. The offset must leave room for four bytes.
    auto patched = [&](size_t at, uint32_t value) {
        std::string bytes = goodFile;
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
        return bytes;
    };
    struct Broken {
        const char* name;
        std::string bytes;
    };
    // The offsets count 14 bytes of file header, 40 of info header and 24 of colour table, so
    // pixels cannot start before 78, and 20 or 62 must be refused. The most negative height has no
    // positive counterpart in 32 bits, and the huge size overflows when multiplied. In the RLE
    // entries a run of 4 passes a row of 3, and two row ends leave no row for the pixel that
    // follows.
    std::vector<Broken> corpus = {
        {"empty", ""},
        {"no header", "BM"},
        {"not a bitmap", "GIF89a" + std::string(60, '\0')},
        {"header cut", goodFile.substr(0, 30)},
        {"colour table cut", goodFile.substr(0, 14 + 40 + 10)},
        {"pixels cut", goodFile.substr(0, goodFile.size() - 1)},
        {"zero width", with([](DibSpec& s) { s.width = 0; })},
        {"zero height", with([](DibSpec& s) { s.height = 0; })},
        {"most negative height", with([](DibSpec& s) { s.height = INT32_MIN; })},
        {"huge size", with([](DibSpec& s) { s.width = s.height = 0x7FFFFFFF; })},
        {"unknown bit depth", with([](DibSpec& s) { s.bitCount = 7; })},
        {"no planes", with([](DibSpec& s) { s.planes = 0; })},
        {"unknown header size", patched(14, 8)},
        {"header longer than the file", patched(14, 4000)},
        {"embedded JPEG", with([](DibSpec& s) { s.compression = 4; })},
        {"bit fields on 8 bits", with([](DibSpec& s) { s.compression = 3; })},
        {"OS/2 Huffman compression", with([](DibSpec& s) {
             s.headerSize = 64;
             s.bitCount = 1;
             s.compression = 3;
         })},
        {"colours used beyond the file", with([](DibSpec& s) { s.coloursUsed = 200; })},
        {"pixel offset past the end", MakeBmp(good, 0x7FFFFFF0)},
        {"pixel offset inside the header", MakeBmp(good, 20)},
        {"pixel offset inside the colour table", MakeBmp(good, 14 + 40 + 8)},
        {"RLE run past the row", rle8(std::string("\4\1\0\1", 4))},
        {"RLE absolute run past the row", rle8(std::string("\0\4\1\1\1\1\0\1", 8))},
        {"RLE absolute run past the data", rle8(std::string("\0\3\1", 3))},
        {"RLE delta out of the picture", rle8(std::string("\0\2\5\0\0\1", 6))},
        {"RLE rows past the top", rle8(std::string("\0\0\0\0\1\1\0\1", 8))},
        {"RLE data ends early", rle8(std::string("\3\1", 2))},
        {"RLE top-down", with([](DibSpec& s) {
             s.compression = 1;
             s.height = -2;
             s.pixels = std::string("\0\1", 2);
         })},
    };
    // Expectations rather than assertions, so one accepted file does not hide the entries after
    // it.
    for (const Broken& b : corpus) {
        SCOPED_TRACE(b.name);
        std::string error;
        EXPECT_FALSE(DecodeBmp(b.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // Without this check a decoder that refused everything would pass the loop above.
    EXPECT_TRUE(DecodeBmp(goodFile, nullptr)) << "the corpus is made from a good file";
}

// The limit is inclusive and counts padded rows: 3 pixels take 9 bytes, padded to 12, so 24 bytes
// suffice and 23 do not.
TEST(DecodeBmp, HonoursTheMemoryLimit) {
    DibSpec dib{.width = 3, .height = 2, .bitCount = 24, .pixels = PackRows(24, 3, Values(Rgb888), false)};
    std::string error;
    EXPECT_TRUE(DecodeBmp(MakeBmp(dib), &error, 24));  // two rows of 12 bytes
    EXPECT_FALSE(DecodeBmp(MakeBmp(dib), &error, 23));
    EXPECT_EQ(error, kBitmapTooLarge);
}

}  // namespace
}  // namespace vek
