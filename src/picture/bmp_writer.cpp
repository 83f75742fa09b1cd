#include "picture/bmp_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/errors.h"

namespace vek {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

void Put16(char*& out, uint16_t value) {
    *out++ = static_cast<char>(value & 0xFF);
    *out++ = static_cast<char>(value >> 8);
}

void Put32(char*& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

std::string EncodeBmp(const Bitmap& bitmap) {
    bool indexed = bitmap.PixelFormat() == Bitmap::Format::Indexed8;
    // A reader needs at least one palette entry to make sense of 8-bit rows.
    size_t paletteEntries = indexed ? std::max<size_t>(1, std::min<size_t>(bitmap.Palette().size(), 256)) : 0;
    size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
    size_t imageSize = bitmap.Stride() * static_cast<size_t>(bitmap.Height());
    uint64_t fileSize = static_cast<uint64_t>(pixelOffset) + imageSize;
    if (fileSize > 0xFFFFFFFFu) throw VekError("bitmap is too large for a BMP file");

    std::string bytes(static_cast<size_t>(fileSize), '\0');
    char* out = bytes.data();
    *out++ = 'B';
    *out++ = 'M';
    Put32(out, static_cast<uint32_t>(fileSize));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(pixelOffset));

    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(bitmap.Width()));
    Put32(out, static_cast<uint32_t>(bitmap.Height()));
    Put16(out, 1);
    Put16(out, indexed ? 8 : 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<uint32_t>(imageSize));
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, static_cast<uint32_t>(paletteEntries));
    Put32(out, 0);

    for (size_t i = 0; i < paletteEntries; ++i) {
        Rgb c = i < bitmap.Palette().size() ? bitmap.Palette()[i] : Rgb{};
        *out++ = static_cast<char>(c.b);
        *out++ = static_cast<char>(c.g);
        *out++ = static_cast<char>(c.r);
        *out++ = 0;
    }
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        std::memcpy(out, bitmap.Row(y), bitmap.Stride());
        out += bitmap.Stride();
    }
    return bytes;
}

}  // namespace vek
