/*
 * Decodes a BMP file, read whole into memory, into top-down RGB pixels. The headers are copied out
 * and checked first, then the bytes the rows need are compared with the bytes read, and only then
 * are the rows walked. A missing file reads as an empty string, so it fails the first size check.
 */
#include "e2e/driver/bmp_file.h"

#include <windows.h>

#include <cstring>

#include "e2e/driver/driver.h"

namespace vek::e2e {

std::optional<BmpImage> ReadBmpFile(const std::string& path) {
    std::string bytes = ReadFileBytes(path);
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return std::nullopt;
    BITMAPFILEHEADER file;
    BITMAPINFOHEADER info;
    std::memcpy(&file, bytes.data(), sizeof file);
    std::memcpy(&info, bytes.data() + sizeof file, sizeof info);
    if (file.bfType != 0x4D42 || info.biCompression != BI_RGB || info.biWidth <= 0 || info.biHeight == 0) {
        return std::nullopt;
    }
    int bits = info.biBitCount;
    if (bits != 8 && bits != 24 && bits != 32) return std::nullopt;
    BmpImage image{info.biWidth, info.biHeight < 0 ? -info.biHeight : info.biHeight, bits, {}};
    // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, so 12 bytes.
    size_t stride = ((static_cast<size_t>(image.width) * bits + 31) / 32) * 4;
    if (file.bfOffBits + stride * image.height > bytes.size()) return std::nullopt;
    const auto* palette = reinterpret_cast<const RGBQUAD*>(bytes.data() + sizeof file + info.biSize);
    size_t colours = bits == 8 ? (info.biClrUsed ? info.biClrUsed : 256) : 0;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // A positive biHeight means the file stores the bottom row first.
        int fileRow = info.biHeight < 0 ? y : image.height - 1 - y;
        const auto* row = reinterpret_cast<const uint8_t*>(bytes.data() + file.bfOffBits + stride * fileRow);
        for (int x = 0; x < image.width; ++x) {
            Colour c;
            if (bits == 8) {
                uint8_t index = row[x];
                // An index past the colour count leaves the pixel black.
                if (index < colours) c = {palette[index].rgbRed, palette[index].rgbGreen, palette[index].rgbBlue};
            } else {
                const uint8_t* p = row + x * (bits / 8);
                c = {p[2], p[1], p[0]};
            }
            image.pixels[static_cast<size_t>(y) * image.width + x] = c;
        }
    }
    return image;
}

}  // namespace vek::e2e
