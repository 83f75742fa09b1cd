/*
 * Builds bitmaps byte by byte from a DibSpec, so the header can claim things the pixels don't bear
 * out. MakeBmp puts a file header before the block from MakeDibInfo and appends the spec's pixels
 * unchanged. PackRows makes such pixel data from plain values; its caller must give it the same
 * width, bit count and row order as the spec, since nothing compares them.
 */
#include "support/bmp_builder.h"

#include <algorithm>

namespace vek::test {
namespace {

// Low byte first, as bitmap files need on any host: 0x1234 is written as 34 12.
void Put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

}  // namespace

std::string MakeDibInfo(const DibSpec& s) {
    std::string out;
    Put32(out, s.headerSize);
    // The core header has 16-bit sizes and three-byte colours. It returns early, so compression,
    // masks and coloursUsed have no effect.
    if (s.headerSize == 12) {
        Put16(out, static_cast<uint32_t>(s.width));
        Put16(out, static_cast<uint32_t>(s.height));
        Put16(out, s.planes);
        Put16(out, s.bitCount);
        for (const Rgb& c : s.palette) out += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r)};
        return out;
    }
    Put32(out, static_cast<uint32_t>(s.width));
    // The cast keeps the sign bits: a top-down height of -2 is stored as FE FF FF FF.
    Put32(out, static_cast<uint32_t>(s.height));
    Put16(out, s.planes);
    Put16(out, s.bitCount);
    Put32(out, s.compression);
    Put32(out, static_cast<uint32_t>(s.pixels.size()));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, s.coloursUsed);
    Put32(out, 0);
    // Masks always land at byte 40. Under a 40-byte header three of them make the block 52 bytes
    // long; under a 108-byte one they lie inside it, and zeros fill the rest.
    for (uint32_t m : s.masks) Put32(out, m);
    // A short OS/2 2.x header keeps only its first fields; longer headers are padded with zeros.
    out.resize(std::max<size_t>(s.headerSize, s.headerSize < 40 ? 0 : out.size()), '\0');
    // Added after the resize, so the colours start behind the padded or shortened header. Each
    // takes four bytes, the last one zero.
    for (const Rgb& c : s.palette) {
        out += {static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), '\0'};
    }
    return out;
}

std::string MakeBmp(const DibSpec& dib, std::optional<uint32_t> pixelOffset) {
    std::string info = MakeDibInfo(dib);
    std::string out = "BM";
    Put32(out, static_cast<uint32_t>(14 + info.size() + dib.pixels.size()));
    Put32(out, 0);
    // Only the stored number changes; the pixels still follow the colour table directly. With a
    // 40-byte header and no colours or masks the default is 54.
    Put32(out, pixelOffset.value_or(static_cast<uint32_t>(14 + info.size())));
    return out + info + dib.pixels;
}

std::string PackRows(int bitCount, int width, const std::vector<uint32_t>& values, bool topDown) {
    // `width` must be above zero. Values beyond the last full row are dropped.
    int height = static_cast<int>(values.size()) / width;
    // Rounds the row's bits up to whole 32-bit units: 5 pixels of 4 bits are 20 bits and take 4
    // bytes, 3 pixels of 24 bits take 12.
    size_t stride = ((static_cast<size_t>(width) * bitCount + 31) / 32) * 4;
    std::string out(stride * height, '\0');
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(out.data()) + stride * (topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t v = values[y * width + x];
            switch (bitCount) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 9 goes to byte 1, shifted by 6.
                    // The OR relies on the string starting as zeros.
                    row[x / 8] |= static_cast<uint8_t>((v & 1) << (7 - x % 8));
                    break;
                case 4:
                    // Even x takes the upper half of the byte, odd x the lower.
                    row[x / 2] |= static_cast<uint8_t>((v & 0xF) << (x % 2 ? 0 : 4));
                    break;
                case 8:
                    row[x] = static_cast<uint8_t>(v);
                    break;
                case 16:
                    row[x * 2] = v & 0xFF, row[x * 2 + 1] = (v >> 8) & 0xFF;
                    break;
                case 24:
                    row[x * 3] = v & 0xFF, row[x * 3 + 1] = (v >> 8) & 0xFF, row[x * 3 + 2] = (v >> 16) & 0xFF;
                    break;
                case 32:
                    for (int i = 0; i < 4; ++i) row[x * 4 + i] = (v >> (8 * i)) & 0xFF;
                    break;
            }
        }
    }
    return out;
}

}  // namespace vek::test
