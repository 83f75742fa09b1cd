/*
 * Walks the first directory of an EXIF block's TIFF data to find how a photo is turned, answering
 * 1, the upright default, whenever it finds no usable value.
 */
#include "picture/exif_orientation.h"

#include <cstring>

namespace vek {

int ExifOrientation(const uint8_t* app1, size_t size) {
    // "Exif\0\0", then a TIFF header: byte order, 42, the offset of the first directory.
    constexpr size_t kTiff = 6;
    if (!app1 || size < kTiff + 8 || std::memcmp(app1, "Exif\0\0", kTiff) != 0) return 1;
    const uint8_t* tiff = app1 + kTiff;
    const size_t length = size - kTiff;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    auto u16 = [&](size_t at) -> uint32_t {
        return little ? tiff[at] | tiff[at + 1] << 8 : tiff[at] << 8 | tiff[at + 1];
    };
    auto u32 = [&](size_t at) -> uint32_t {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    if (u16(2) != 42) return 1;
    // Offsets count from the TIFF header, not from the start of the block.
    const size_t directory = u32(4);
    if (directory > length - 2) return 1;
    const uint32_t entries = u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, the second
        // starts at 22.
        const size_t entry = directory + 2 + size_t{i} * 12;
        if (entry > length - 12) return 1;
        if (u16(entry) != 0x0112) continue;
        // A SHORT, one of it, kept in the entry itself.
        if (u16(entry + 2) != 3 || u32(entry + 4) != 1) return 1;
        // Read as 16 bits because a SHORT fills the first two bytes of the value field in either
        // byte order.
        const uint32_t value = u16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

}  // namespace vek
