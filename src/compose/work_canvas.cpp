#include "compose/work_canvas.h"

#include <algorithm>
#include <cstring>

#include "compose/palette_map.h"

namespace vek {

WorkFormat ChooseWorkFormat(const PictureLayout* picture, const ScreenFacts& screen, bool manualDecColor) {
    if (!manualDecColor) {
        if (!picture) return {};
        return {picture->format, picture->palette};
    }
    if (screen.bitsPerPixel > 8) return {};
    if (picture && picture->format == Bitmap::Format::Indexed8) return {Bitmap::Format::Indexed8, picture->palette};
    return {Bitmap::Format::Indexed8, StandardPalette()};
}

WorkCanvas::WorkCanvas(Size size, const WorkFormat& format, bool asFile)
    : asFile_(asFile), width_(size.width), height_(size.height), format_(format.format), palette_(format.palette) {
    if (asFile) {
        file_ = BmpFileImage(size.width, size.height, format.format, format.palette);
    } else {
        bitmap_ = Bitmap(size.width, size.height, format.format);
        bitmap_.Palette() = format.palette;
    }
}

void WorkCanvas::Fill(Rgb colour, int firstRow) {
    if (width_ == 0 || firstRow >= height_) return;
    std::vector<uint8_t> row(static_cast<size_t>(width_) * BytesPerPixel());
    if (format_ == Bitmap::Format::Indexed8) {
        std::fill(row.begin(), row.end(), NearestPaletteIndex(palette_, colour));
    } else {
        for (size_t x = 0; x < row.size(); x += 3) row[x] = colour.b, row[x + 1] = colour.g, row[x + 2] = colour.r;
    }
    for (int y = firstRow; y < height_; ++y) std::memcpy(Row(y), row.data(), row.size());
}

WorkCanvas MakeBackground(Size size, const WorkFormat& format, Rgb colour, bool asFile) {
    WorkCanvas canvas(size, format, asFile);
    canvas.Fill(colour);
    return canvas;
}

}  // namespace vek
