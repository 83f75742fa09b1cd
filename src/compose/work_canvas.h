#pragma once
// The bitmap being composed and the choice of its pixel format.
#include <cstdint>
#include <vector>

#include "base/bitmap.h"
#include "compose/wallpaper_layout.h"
#include "picture/bmp_writer.h"
#include "picture/picture_rows.h"
#include "platform/screen.h"

namespace vek {

struct WorkFormat {
    Bitmap::Format format = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette;
};

// With the 64K-colour setting off, the picture's own format (24-bit without a picture); with it on,
// the display's: 24-bit above 8 bits a pixel, else 8-bit with the picture's palette or the standard one.
WorkFormat ChooseWorkFormat(const PictureLayout* picture, const ScreenFacts& screen, bool manualDecColor);

// A Bitmap, or the rows of the bitmap file itself when the result goes to a file, so that it is never
// copied.
class WorkCanvas {
public:
    WorkCanvas() = default;
    WorkCanvas(Size size, const WorkFormat& format, bool asFile);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Bitmap::Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Bitmap::Format::Rgb24 ? 3 : 1; }
    const std::vector<Rgb>& Palette() const { return palette_; }
    uint8_t* Row(int y) { return asFile_ ? file_.Row(y) : bitmap_.Row(y); }

    // Rows [firstRow, Height()) in one colour (the nearest palette entry for 8-bit canvases).
    void Fill(Rgb colour, int firstRow = 0);

    Bitmap TakeBitmap() { return std::move(bitmap_); }
    std::string TakeFileBytes() { return file_.TakeBytes(); }

private:
    bool asFile_ = false;
    int width_ = 0, height_ = 0;
    Bitmap::Format format_ = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette_;
    Bitmap bitmap_;
    BmpFileImage file_;
};

WorkCanvas MakeBackground(Size size, const WorkFormat& format, Rgb colour, bool asFile);

}  // namespace vek
