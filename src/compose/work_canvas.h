#pragma once
// The bitmap being composed and the choice of its pixel format.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/bitmap.h"
#include "compose/wallpaper_layout.h"
#include "picture/bmp_writer.h"
#include "picture/picture_rows.h"
#include "platform/file_system.h"
#include "platform/screen.h"

namespace vek {

struct WorkFormat {
    Bitmap::Format format = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette;
};

// With the 64K-colour setting off, the picture's own format (24-bit without a picture); with it on,
// the display's: 24-bit above 8 bits a pixel, else 8-bit with the picture's palette or the standard one.
WorkFormat ChooseWorkFormat(const PictureLayout* picture, const ScreenFacts& screen, bool manualDecColor);

// The bitmap is made top-down: rows are asked for in order, each once; rows passed over, and those
// after the last one asked for, take the background colour. The rows go to a Bitmap, or into a bitmap
// file as they are finished, so that only a batch of them is ever held.
class WorkCanvas {
public:
    WorkCanvas() = default;
    // `prefill`: each row comes in the background colour, for drawings that cover only part of it.
    static WorkCanvas InMemory(Size size, const WorkFormat& format, Rgb background, bool prefill);
    // `file` null (it could not be made): the rows are made and dropped. Throws VekError when the
    // file would be too large.
    static WorkCanvas IntoFile(Size size,
                               const WorkFormat& format,
                               Rgb background,
                               bool prefill,
                               std::unique_ptr<ReplacementFile> file);

    int Width() const { return width_; }
    Bitmap::Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Bitmap::Format::Rgb24 ? 3 : 1; }
    const std::vector<Rgb>& Palette() const { return palette_; }

    uint8_t* Row(int y);
    // Lays the background in the rows not asked for and writes what is still held.
    void Finish();

    Bitmap TakeBitmap() { return std::move(bitmap_); }
    std::unique_ptr<ReplacementFile> TakeFile() { return std::move(file_); }

private:
    WorkCanvas(Size size, const WorkFormat& format, Rgb background, bool prefill);
    uint8_t* Slot(int y);
    void WriteBatch();

    int width_ = 0, height_ = 0;
    Bitmap::Format format_ = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette_;
    std::vector<uint8_t> background_;  // one row
    bool prefill_ = false;
    int next_ = 0;  // the first row not yet asked for
    Bitmap bitmap_;
    // Into a file: rows [batchFirst_, batchFirst_ + batchRows_) sit bottom-up at the end of batch_,
    // as they will in the file.
    bool toFile_ = false;
    std::unique_ptr<ReplacementFile> file_;
    BmpFileLayout layout_;
    std::vector<uint8_t> batch_;
    int batchCapacity_ = 0, batchFirst_ = 0, batchRows_ = 0;
};

// A bitmap of the given size and format in one colour.
Bitmap PlainBitmap(Size size, const WorkFormat& format, Rgb colour);

}  // namespace vek
