/*
 * Builds a picture row by row from the top, in a Bitmap or straight into a bitmap file, using one
 * background row prepared in the constructor. Row gets its memory from Slot, which for a file
 * first writes out a full batch. next_ links the calls: it marks where background filling resumes,
 * so rows must be asked for in rising order. Finish has to run before the bitmap or file is taken,
 * as it fills the remaining rows and writes the last batch.
 */
#include "compose/work_canvas.h"

#include <algorithm>
#include <cstring>

#include "compose/palette_map.h"

namespace vek {
namespace {

// Rows are written to the file in pieces of about this size.
constexpr size_t kBatchBytes = 256 * 1024;

}  // namespace

WorkFormat ChooseWorkFormat(const PictureLayout* picture, const ScreenFacts& screen, bool manualDecColor) {
    if (!manualDecColor) {
        if (!picture) return {};
        return {picture->format, picture->palette};
    }
    if (screen.bitsPerPixel > 8) return {};
    if (picture && picture->format == Bitmap::Format::Indexed8) return {Bitmap::Format::Indexed8, picture->palette};
    return {Bitmap::Format::Indexed8, StandardPalette()};
}

WorkCanvas::WorkCanvas(Size size, const WorkFormat& format, Rgb background, bool prefill)
    : width_(size.width), height_(size.height), format_(format.format), palette_(format.palette), prefill_(prefill) {
    background_.resize(static_cast<size_t>(width_) * BytesPerPixel());
    if (format_ == Bitmap::Format::Indexed8) {
        // A picture's palette need not hold the background's colour (the desktop's, or the saver's
        // black): it gets an entry of its own where there is room, instead of the picture's nearest
        // colour spreading over the whole screen.
        if (palette_.size() < 256 && std::find(palette_.begin(), palette_.end(), background) == palette_.end()) {
            palette_.push_back(background);
        }
        // An appended background colour is found exactly; only a full palette of 256 without it
        // falls back to the closest entry.
        std::fill(background_.begin(), background_.end(), NearestPaletteIndex(palette_, background));
    } else {
        for (size_t x = 0; x < background_.size(); x += 3) {
            background_[x] = background.b, background_[x + 1] = background.g, background_[x + 2] = background.r;
        }
    }
}

WorkCanvas WorkCanvas::InMemory(Size size, const WorkFormat& format, Rgb background, bool prefill) {
    WorkCanvas canvas(size, format, background, prefill);
    canvas.bitmap_ = Bitmap(size.width, size.height, format.format);
    canvas.bitmap_.Palette() = canvas.palette_;
    return canvas;
}

WorkCanvas WorkCanvas::IntoFile(Size size,
                                const WorkFormat& format,
                                Rgb background,
                                bool prefill,
                                std::unique_ptr<ReplacementFile> file) {
    WorkCanvas canvas(size, format, background, prefill);
    canvas.toFile_ = true;
    // The canvas's palette is used, not the caller's, because the constructor may have appended
    // the background colour and the rows may hold its index.
    canvas.layout_ = LayOutBmpFile(size.width, size.height, format.format, canvas.palette_);
    canvas.file_ = std::move(file);
    if (canvas.file_) canvas.file_->WriteAt(0, canvas.layout_.header.data(), canvas.layout_.header.size());
    size_t stride = std::max<size_t>(canvas.layout_.stride, 1);
    // A 1920-pixel 24-bit row takes 5760 bytes, so 45 rows make a batch. The lower bound keeps
    // room for one row even when a single row is larger than kBatchBytes.
    canvas.batchCapacity_ = static_cast<int>(std::clamp<size_t>(kBatchBytes / stride, 1, std::max(size.height, 1)));
    canvas.batch_.assign(stride * canvas.batchCapacity_, 0);  // the rows' padding stays zero
    return canvas;
}

uint8_t* WorkCanvas::Row(int y) {
    for (; next_ < y; ++next_) std::memcpy(Slot(next_), background_.data(), background_.size());
    uint8_t* row = Slot(y);
    // Without prefill the caller must write every pixel: in file mode the slot can still hold a
    // row of an earlier batch.
    if (prefill_) std::memcpy(row, background_.data(), background_.size());
    next_ = y + 1;
    return row;
}

void WorkCanvas::Finish() {
    for (; next_ < height_; ++next_) std::memcpy(Slot(next_), background_.data(), background_.size());
    if (toFile_) WriteBatch();
}

uint8_t* WorkCanvas::Slot(int y) {
    if (!toFile_) return bitmap_.Row(y);
    // A full batch is written only when the next slot is wanted, because the row handed out last
    // is still to be drawn when Slot returns. Each row must therefore be filled before the next
    // call.
    if (batchRows_ == batchCapacity_) WriteBatch();
    if (batchRows_ == 0) batchFirst_ = y;
    ++batchRows_;
    // Slots are handed out from the back: with room for 4 rows, the first three go to places 3, 2
    // and 1.
    return batch_.data() + static_cast<size_t>(batchCapacity_ - batchRows_) * layout_.stride;
}

void WorkCanvas::WriteBatch() {
    if (batchRows_ == 0) return;
    const size_t held = static_cast<size_t>(batchRows_) * layout_.stride;
    // The batch's last row has the lowest file offset. Rows 0 to 3 of a 10-row picture start at
    // RowOffset(3), six strides past the header, and go out in one write.
    if (file_)
        file_->WriteAt(layout_.RowOffset(batchFirst_ + batchRows_ - 1), batch_.data() + batch_.size() - held, held);
    batchRows_ = 0;
}

Bitmap PlainBitmap(Size size, const WorkFormat& format, Rgb colour) {
    WorkCanvas canvas = WorkCanvas::InMemory(size, format, colour, false);
    canvas.Finish();
    return canvas.TakeBitmap();
}

}  // namespace vek
