#pragma once
// The one plain bitmap type: owns its pixels, 8-bit indexed with a palette or 24-bit. Rows are stored
// top-down, each padded to a multiple of four bytes, so a GDI DIB section (with a negative height)
// can wrap the pixels without copying. Pixels of 24-bit rows are in B, G, R order as in DIBs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vek {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

class Bitmap {
public:
    enum class Format : uint8_t { Indexed8, Rgb24 };

    Bitmap() = default;
    // Throws VekError when the size is negative or beyond the memory limit.
    Bitmap(int width, int height, Format format);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format PixelFormat() const { return format_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    int BytesPerPixel() const { return format_ == Format::Rgb24 ? 3 : 1; }
    size_t Stride() const { return stride_; }

    uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * stride_; }
    const uint8_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * stride_; }
    uint8_t* Data() { return pixels_.data(); }
    const uint8_t* Data() const { return pixels_.data(); }
    size_t DataSize() const { return pixels_.size(); }

    // Up to 256 entries for Indexed8; empty for Rgb24.
    std::vector<Rgb>& Palette() { return palette_; }
    const std::vector<Rgb>& Palette() const { return palette_; }

    // The colour at (x, y), through the palette for Indexed8.
    Rgb PixelAt(int x, int y) const;
    void Fill(Rgb colour);  // Indexed8: the nearest palette entry

    // Pixel data beyond this many bytes is refused: pictures come from anywhere.
    static constexpr uint64_t kMaxPixelBytes = 1ull << 30;
    static size_t StrideFor(int width, Format format);

private:
    int width_ = 0;
    int height_ = 0;
    Format format_ = Format::Rgb24;
    size_t stride_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Rgb> palette_;
};

// Index of the palette entry closest to `colour` (squared distance); 0 for an empty palette.
uint8_t NearestPaletteIndex(const std::vector<Rgb>& palette, Rgb colour);

}  // namespace vek
