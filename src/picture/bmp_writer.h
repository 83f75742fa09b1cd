#pragma once
// Windows bitmap files: file header, info header, the palette for 8-bit pictures, then the rows
// bottom-up as every reader of the format expects.
#include <cstdint>
#include <string>
#include <vector>

#include "base/bitmap.h"

namespace vek {

// Where the parts of a bitmap file go: the headers and the palette, then rows of `stride` bytes
// (padding zeroed) bottom-up.
struct BmpFileLayout {
    std::string header;
    size_t stride = 0;
    uint64_t fileSize = 0;
    int height = 0;
    // Row y counted from the top, as in Bitmap.
    uint64_t RowOffset(int y) const { return header.size() + static_cast<uint64_t>(height - 1 - y) * stride; }
};

// Throws VekError when the file would pass the format's 4 GB or the bitmap memory limit.
BmpFileLayout LayOutBmpFile(int width, int height, Bitmap::Format format, const std::vector<Rgb>& palette);

// A bitmap file whose rows are drawn in place, so that a large picture needs no second copy to be
// written. The headers and palette are in place from the start; rows start zeroed.
class BmpFileImage {
public:
    BmpFileImage() = default;
    // Throws VekError when the file would pass the format's 4 GB or the bitmap memory limit.
    BmpFileImage(int width, int height, Bitmap::Format format, const std::vector<Rgb>& palette);

    int Width() const { return width_; }
    int Height() const { return height_; }
    size_t Stride() const { return stride_; }
    // Row y counted from the top, as in Bitmap.
    uint8_t* Row(int y) {
        return reinterpret_cast<uint8_t*>(bytes_.data()) + pixelOffset_ +
               static_cast<size_t>(height_ - 1 - y) * stride_;
    }
    std::string TakeBytes() { return std::move(bytes_); }

private:
    int width_ = 0;
    int height_ = 0;
    size_t stride_ = 0;
    size_t pixelOffset_ = 0;
    std::string bytes_;
};

std::string EncodeBmp(const Bitmap& bitmap);

}  // namespace vek
