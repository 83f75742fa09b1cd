/*
 * Takes a picture from its layout to a filled work bitmap. Begin must run first, as it settles the
 * layout, canvas, converter and, for a stretch, the resampler; SetColumns then sizes the scratch
 * rows. Rows arrive through RowTarget and RowsDone or straight from the caller's ring through
 * RowsDoneInPlace. Copied rows go through the converter into place, while stretched rows pass
 * through the resampler, whose finished rows come back to the converter.
 */
#include "compose/wallpaper_sink.h"

#include <algorithm>
#include <new>

#include "base/errors.h"

namespace vek {
namespace {

// The rows and columns of the picture that the layout shows.
RowWindow WindowFor(const WallpaperLayout& layout, const PictureLayout& picture) {
    switch (layout.kind) {
        case WallpaperLayout::Kind::Stretch:
            return {0, picture.height, 0, picture.width};
        case WallpaperLayout::Kind::Copy:
            // Clip edges move into picture coordinates and are cut to the picture. Width 1000
            // centred on 800 has x = -100, giving columns 100 to 900; width 600 has x = 100,
            // giving 0 to 600.
            return {std::max(layout.clipTop - layout.y, 0), std::min(layout.clipBottom - layout.y, picture.height),
                    std::max(layout.clipLeft - layout.x, 0), std::min(layout.clipRight - layout.x, picture.width)};
        case WallpaperLayout::Kind::Background:
            break;
    }
    return {};
}

}  // namespace

RowWindow WallpaperSink::Begin(const PictureLayout& picture) {
    picture_ = picture;
    Size pictureSize{picture.width, picture.height};
    layout_ = LayoutFor(mode_, settings_.center, pictureSize, {screen_.width, screen_.height});
    WorkFormat format = ChooseWorkFormat(&picture, screen_, settings_.manualDecColor);
    // A failed stretch replaces the layout by a copy, so every later test of its kind takes the
    // copy path.
    if (layout_.kind == WallpaperLayout::Kind::Stretch && !StartStretch(format)) {
        stretchFailed_ = true;
        layout_ = UnscaledLayout(pictureSize);
    }
    if (layout_.kind != WallpaperLayout::Kind::Stretch) {
        work_ = makeCanvas_(layout_.result, format, true);
    }
    // Made after the canvas, whose format and palette it reads.
    converter_ = std::make_unique<PixelConverter>(picture_, work_);
    begun_ = true;
    window_ = WindowFor(layout_, picture);
    return window_;
}

void WallpaperSink::SetColumns(int firstColumn, int columns) {
    deliveredFirstColumn_ = firstColumn;
    deliveredColumns_ = columns;
    bool needScratch = layout_.kind == WallpaperLayout::Kind::Copy || picture_.format == Bitmap::Format::Indexed8;
    if (needScratch) {
        scratchStride_ = static_cast<size_t>(columns) * PictureBytesPerPixel();
        scratch_.resize(scratchStride_ * kMaxRowBatch);
    }
}

uint8_t* WallpaperSink::RowTarget(int y) {
    if (IntoResampler()) return resampler_->SourceRow(y);
    return scratch_.data() + static_cast<size_t>(y % kMaxRowBatch) * scratchStride_;
}

void WallpaperSink::RowsDone(int firstY, int count) {
    if (IntoResampler())
        resampler_->SourceRowsDone(firstY + count - 1);
    else
        RowsDoneInPlace(firstY, count, Scratch());
}

int WallpaperSink::RowsReadInPlace() const {
    // A target row may still need up to maxTaps - 1 rows before the newest one; copied and indexed
    // rows are used up at once.
    return IntoResampler() ? resampler_->SourceRowsKept() : 0;
}

int WallpaperSink::RowsDoneInPlace(int firstY, int count, const RowRing& ring) {
    if (layout_.kind == WallpaperLayout::Kind::Stretch) return StretchRows(firstY, count, ring);
    return CopyRows(firstY, count, ring);
}

int WallpaperSink::StretchRows(int firstY, int count, const RowRing& rows) {
    const int lastY = firstY + count - 1;
    if (picture_.format == Bitmap::Format::Rgb24) return resampler_->SourceRowsDone(lastY, rows);
    // Expanded rows live in the resampler's own ring, so the caller's rows are free on return,
    // unlike 24-bit rows, which are read where they lie.
    for (int y = firstY; y <= lastY; ++y)
        converter_->ExpandToBgr(rows.Row(y), resampler_->SourceRow(y), deliveredColumns_);
    resampler_->SourceRowsDone(lastY);
    return lastY + 1;
}

int WallpaperSink::CopyRows(int firstY, int count, const RowRing& rows) {
    int pixels = window_.endColumn - window_.firstColumn;
    // Delivery may start left of the window: from column 96 with the window at 100, 24-bit rows
    // skip 12 bytes.
    size_t sourceOffset = static_cast<size_t>(window_.firstColumn - deliveredFirstColumn_) * PictureBytesPerPixel();
    size_t targetOffset = static_cast<size_t>(window_.firstColumn + layout_.x) * work_.BytesPerPixel();
    for (int y = firstY; y < firstY + count; ++y) {
        converter_->Convert(rows.Row(y) + sourceOffset, work_.Row(y + layout_.y) + targetOffset, pixels);
    }
    return firstY + count;
}

void WallpaperSink::Finish() {
    work_.Finish();
}

bool WallpaperSink::StartStretch(const WorkFormat& format) {
    Size size = layout_.result;
    // Rounding can leave nothing: 4000 x 1 fitted to 800 x 600 gets height 0.
    if (size.width < 1 || size.height < 1) return false;
    try {
        // Every row is drawn by the stretch, so no background is laid first.
        work_ = makeCanvas_(size, format, false);
        // The handler holds this sink's address and looks up converter_ only when a row is
        // emitted, by which time Begin has made it.
        resampler_ = std::make_unique<AreaResampler>(
            picture_.width, picture_.height, size.width, size.height,
            [this](int y, const uint8_t* bgr) { converter_->FromBgr(bgr, work_.Row(y), work_.Width()); });
        return true;
    } catch (const VekError&) {
    } catch (const std::bad_alloc&) {
    }
    // The canvas may exist already when the resampler fails, so both are dropped before the
    // fallback.
    work_ = WorkCanvas();
    resampler_.reset();
    return false;
}

}  // namespace vek
