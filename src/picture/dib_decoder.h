#pragma once
// Device-independent bitmaps as Windows stores them: an information header (the OS/2 core header,
// BITMAPINFOHEADER or one of its longer versions) with its colour table, and the packed pixel rows.
// The bytes come from picture files and from plug-ins, so every size is checked against the buffers
// and a memory limit before a pixel is touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bitmap.h"

namespace vek {

struct DibHeader {
    uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // always positive; see topDown
    bool topDown = false;
    int bitCount = 0;  // 1, 4, 8, 16, 24 or 32
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;      // as stored; 0 means the full table for 8 bits or fewer
    uint32_t masks[3] = {};        // red, green, blue for 16 and 32 bits
    std::vector<Rgb> colourTable;  // 8 bits or fewer: coloursUsed entries (or 2^bitCount when 0)
    size_t tableEnd = 0;           // offset just past the header, masks and colour table
};

enum DibCompression : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitFields = 3, kBiAlphaBitFields = 6 };

// The reason given for a picture whose pixels would pass the limit (UTF-8).
inline constexpr char kBitmapTooLarge[] = "画像が大きすぎます。";
// The reason given for uncompressed rows that the bytes end before (UTF-8).
inline constexpr char kPixelsCut[] = "画素のデータが途中で切れています。";

// Reads the information header and colour table at the start of `info`. nullopt, with a reason in
// `errorUtf8`, when the header is not one this reader knows or does not fit the bytes.
std::optional<DibHeader> ParseDibHeader(std::string_view info, uint64_t maxPixelBytes, std::string* errorUtf8);

// How many bytes the uncompressed rows of `header` take, each padded to four bytes.
uint64_t UncompressedRowBytes(const DibHeader& header);

// Decodes the pixel rows. 8 bits or fewer give Indexed8 with the colour table as palette (indices beyond
// the table read as entry 0); 16, 24 and 32 bits give Rgb24.
std::optional<Bitmap> DecodeDibPixels(const DibHeader& header, std::string_view pixels, std::string* errorUtf8);

// Both steps: `info` holds the header and colour table, `pixels` the rows.
std::optional<Bitmap> DecodeDib(std::string_view info,
                                std::string_view pixels,
                                uint64_t maxPixelBytes,
                                std::string* errorUtf8);

// The same picture in 24-bit colour.
Bitmap ToRgb24(const Bitmap& image);

}  // namespace vek
