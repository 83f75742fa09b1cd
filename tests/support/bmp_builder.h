#pragma once
// Bitmap files and DIB blocks made in code, for the picture reader's tests and the fuzz seeds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace vek::test {

struct DibSpec {
    uint32_t headerSize = 40;  // 12 for the OS/2 core header; 52 and longer hold the bit masks
    int32_t width = 0;
    int32_t height = 0;  // negative for top-down rows
    int bitCount = 24;
    int planes = 1;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    std::vector<Rgb> palette;     // written as the colour table
    std::vector<uint32_t> masks;  // red, green, blue (and alpha): after a 40-byte header, else inside it
    std::string pixels;           // the rows or the compressed data, as stored
};

// The information header with its masks and colour table.
std::string MakeDibInfo(const DibSpec& dib);
// A whole file: file header, information header, colour table, pixels. `pixelOffset` replaces the
// offset the file header gives.
std::string MakeBmp(const DibSpec& dib, std::optional<uint32_t> pixelOffset = std::nullopt);

// Packs pixel values (palette indices, or the raw 16/32-bit value, or 0xRRGGBB for 24 bits) given
// top row first into padded rows in storage order: bottom row first unless `topDown`.
std::string PackRows(int bitCount, int width, const std::vector<uint32_t>& values, bool topDown);

}  // namespace vek::test
