/*
 * Lays out and encodes uncompressed 8-bit and 24-bit bitmap files. LayOutBmpFile does the size
 * arithmetic and builds everything before the pixels; BmpFileImage extends that header to a whole
 * file in memory, and EncodeBmp copies a Bitmap into it row by row. A caller that writes rows
 * itself can use the layout alone.
 */
#include "picture/bmp_writer.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"

namespace vek {
namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kPixelsPerMetre = 3780;  // 96 dots per inch

// Both Put functions write the low byte first, as the format wants, and move the caller's pointer
// on, so the order of calls is the order of the fields.
void Put16(char*& out, uint16_t value) {
    *out++ = static_cast<char>(value & 0xFF);
    *out++ = static_cast<char>(value >> 8);
}

void Put32(char*& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) *out++ = static_cast<char>((value >> shift) & 0xFF);
}

}  // namespace

BmpFileLayout LayOutBmpFile(int width, int height, Bitmap::Format format, const std::vector<Rgb>& palette) {
    // Must come before the casts below, which would turn a negative size into a huge unsigned one.
    if (width < 0 || height < 0) throw VekError("bitmap size is negative");
    bool indexed = format == Bitmap::Format::Indexed8;
    // A reader needs at least one palette entry to make sense of 8-bit rows.
    size_t paletteEntries = indexed ? std::max<size_t>(1, std::min<size_t>(palette.size(), 256)) : 0;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits take 15 bytes, so the stride
    // is 16. The 64-bit arithmetic cannot wrap for any int width and height.
    uint64_t stride = (static_cast<uint64_t>(width) * (indexed ? 1 : 3) + 3) & ~uint64_t{3};
    uint64_t imageSize = stride * static_cast<uint64_t>(height);
    if (imageSize > Bitmap::kMaxPixelBytes) throw VekError("bitmap is too large");
    BmpFileLayout layout;
    layout.stride = static_cast<size_t>(stride);
    layout.height = height;
    // With a full 256-entry palette the pixels start at 14 + 40 + 1024 = 1078.
    size_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + paletteEntries * 4;
    layout.fileSize = pixelOffset + imageSize;

    layout.header.assign(pixelOffset, '\0');
    char* out = layout.header.data();
    *out++ = 'B';
    *out++ = 'M';
    Put32(out, static_cast<uint32_t>(layout.fileSize));
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(pixelOffset));

    Put32(out, kInfoHeaderSize);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: rows bottom-up
    Put16(out, 1);
    Put16(out, indexed ? 8 : 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, static_cast<uint32_t>(imageSize));
    Put32(out, kPixelsPerMetre);
    Put32(out, kPixelsPerMetre);
    Put32(out, static_cast<uint32_t>(paletteEntries));
    Put32(out, 0);

    for (size_t i = 0; i < paletteEntries; ++i) {
        // The fallback is used only for an empty palette, where one entry is written all the same.
        Rgb c = i < palette.size() ? palette[i] : Rgb{};
        *out++ = static_cast<char>(c.b);
        *out++ = static_cast<char>(c.g);
        *out++ = static_cast<char>(c.r);
        *out++ = 0;
    }
    return layout;
}

BmpFileImage::BmpFileImage(int width, int height, Bitmap::Format format, const std::vector<Rgb>& palette)
    : width_(width), height_(height) {
    BmpFileLayout layout = LayOutBmpFile(width, height, format, palette);
    stride_ = layout.stride;
    // Taken before the header is moved away in the next step.
    pixelOffset_ = layout.header.size();
    bytes_ = std::move(layout.header);
    // The added zeros are the rows and their padding, so callers need to write only the pixels.
    bytes_.resize(static_cast<size_t>(layout.fileSize), '\0');
}

std::string EncodeBmp(const Bitmap& bitmap) {
    BmpFileImage file(bitmap.Width(), bitmap.Height(), bitmap.PixelFormat(), bitmap.Palette());
    // Rows run bottom-up in the file, so each copy lands at a lower offset than the one before.
    // The bitmap's stride must not exceed the file's, or a copy would run into the row above it in
    // the picture.
    for (int y = 0; y < bitmap.Height(); ++y) std::memcpy(file.Row(y), bitmap.Row(y), bitmap.Stride());
    return file.TakeBytes();
}

}  // namespace vek
