#pragma once
// Reads the pixels of an uncompressed BMP file (what the programs write), for pixel checks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vek::e2e {

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct BmpImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<Colour> pixels;  // top-down, width * height
    Colour At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// nullopt when the file is missing or is not an uncompressed 8, 24 or 32-bit bitmap.
std::optional<BmpImage> ReadBmpFile(const std::string& path);

}  // namespace vek::e2e
