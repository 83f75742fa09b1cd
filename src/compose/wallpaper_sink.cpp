/*
 * Takes a picture's rows in batches and draws them onto the wallpaper canvas. Begin settles the
 * layout, makes the canvas and returns the part of the picture wanted; SetColumns must follow, as
 * the copy offsets and scratch rows depend on it. Batches then come through RowTarget and
 * RowsDone, or are read straight from the caller's ring. A copy converts rows directly into the
 * canvas, while a stretch feeds the resampler, whose callback receives the finished rows. A turned
 * stretch collects those in turned_, so its canvas is filled only by Finish.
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
            // Subtracting x and y takes the clip edges from result to picture coordinates. Centred
            // on a screen 800 wide, a picture 1000 wide has x = -100 and shows columns 100 up to
            // 900; one 600 wide has x = 100 and shows 0 up to 600.
            return {std::max(layout.clipTop - layout.y, 0), std::min(layout.clipBottom - layout.y, picture.height),
                    std::max(layout.clipLeft - layout.x, 0), std::min(layout.clipRight - layout.x, picture.width)};
        case WallpaperLayout::Kind::Background:
            break;
    }
    return {};
}

}  // namespace

// Reads only what the constructor stored, so it does not depend on Begin. The size test catches
// proportions that round away: 10000 x 1 scaled to an 800 x 600 screen becomes 800 x 0.
bool WallpaperSink::TurnsItself(const PictureLayout& picture) const {
    const Orientation turn = Orientation::Of(picture.orientation);
    const Size shown{turn.ShownWidth(picture.width, picture.height), turn.ShownHeight(picture.width, picture.height)};
    const WallpaperLayout layout = LayoutFor(mode_, settings_.center, shown, {screen_.width, screen_.height});
    return layout.kind == WallpaperLayout::Kind::Stretch && layout.result.width >= 1 && layout.result.height >= 1;
}

RowWindow WallpaperSink::Begin(const PictureLayout& picture) {
    picture_ = picture;
    turn_ = TurnsItself(picture) ? Orientation::Of(picture.orientation) : Orientation{};
    Size pictureSize{picture.width, picture.height};
    const Size shown{turn_.ShownWidth(picture.width, picture.height), turn_.ShownHeight(picture.width, picture.height)};
    layout_ = LayoutFor(mode_, settings_.center, shown, {screen_.width, screen_.height});
    WorkFormat format = ChooseWorkFormat(&picture, screen_, settings_.manualDecColor);
    if (layout_.kind == WallpaperLayout::Kind::Stretch && !StartStretch(format)) {
        stretchFailed_ = true;
        // Its rows come as stored: unscaled, a turned picture could not be copied as it is shown.
        layout_ = turn_.value == 1 ? UnscaledLayout(pictureSize) : WallpaperLayout{};
        turn_ = {};
    }
    // Also reached after a failed stretch, because layout_ has been replaced by then. The canvas
    // is prefilled since a copy may leave parts of it uncovered.
    if (layout_.kind != WallpaperLayout::Kind::Stretch) {
        work_ = makeCanvas_(layout_.result, format, true);
    }
    // Must follow the choice of canvas. The resampler's callbacks use converter_ too, but run only
    // once rows arrive.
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
    // Slots repeat every kMaxRowBatch rows, so a batch must be drawn before a later one reuses
    // them.
    return scratch_.data() + static_cast<size_t>(y % kMaxRowBatch) * scratchStride_;
}

void WallpaperSink::RowsDone(int firstY, int count) {
    if (IntoResampler())
        resampler_->SourceRowsDone(firstY + count - 1);
    else
        RowsDoneInPlace(firstY, count, Scratch());
}

int WallpaperSink::RowsReadInPlace() const {
    // A target row can span batches, so the resampler needs earlier rows left readable; a copy
    // converts each row at once and needs none.
    return IntoResampler() ? resampler_->SourceRowsKept() : 0;
}

int WallpaperSink::RowsDoneInPlace(int firstY, int count, const RowRing& ring) {
    if (layout_.kind == WallpaperLayout::Kind::Stretch) return StretchRows(firstY, count, ring);
    return CopyRows(firstY, count, ring);
}

int WallpaperSink::StretchRows(int firstY, int count, const RowRing& rows) {
    const int lastY = firstY + count - 1;
    // 24-bit rows are resampled where they lie, so the result may be a row before lastY + 1.
    // Indexed rows are first expanded into the resampler's own storage, which frees the whole
    // batch.
    if (picture_.format == Bitmap::Format::Rgb24) return resampler_->SourceRowsDone(lastY, rows);
    for (int y = firstY; y <= lastY; ++y)
        converter_->ExpandToBgr(rows.Row(y), resampler_->SourceRow(y), deliveredColumns_);
    resampler_->SourceRowsDone(lastY);
    return lastY + 1;
}

int WallpaperSink::CopyRows(int firstY, int count, const RowRing& rows) {
    int pixels = window_.endColumn - window_.firstColumn;
    // Delivered rows may start left of the window, hence the skip. The two offsets use separate
    // pixel sizes, as picture and canvas formats can differ.
    size_t sourceOffset = static_cast<size_t>(window_.firstColumn - deliveredFirstColumn_) * PictureBytesPerPixel();
    size_t targetOffset = static_cast<size_t>(window_.firstColumn + layout_.x) * work_.BytesPerPixel();
    for (int y = firstY; y < firstY + count; ++y) {
        converter_->Convert(rows.Row(y) + sourceOffset, work_.Row(y + layout_.y) + targetOffset, pixels);
    }
    return firstY + count;
}

void WallpaperSink::Finish() {
    // The canvas wants its rows in order, but a turned picture may complete them in another order
    // or all together, so they are handed over only here.
    if (!turned_.empty()) {
        const size_t stride = static_cast<size_t>(layout_.result.width) * 3;
        for (int y = 0; y < layout_.result.height; ++y)
            converter_->FromBgr(&turned_[y * stride], work_.Row(y), work_.Width());
        turned_.clear();
    }
    work_.Finish();
}

bool WallpaperSink::StartStretch(const WorkFormat& format) {
    Size size = layout_.result;
    if (size.width < 1 || size.height < 1) return false;
    try {
        // Every row is drawn by the stretch, so no background is laid first.
        work_ = makeCanvas_(size, format, false);
        if (turn_.value == 1) {
            resampler_ = std::make_unique<AreaResampler>(
                picture_.width, picture_.height, size.width, size.height,
                [this](int y, const uint8_t* bgr) { converter_->FromBgr(bgr, work_.Row(y), work_.Width()); });
            return true;
        }
        // Stretched as stored to the result's size as stored, each row turned into its place.
        const int width = turn_.ShownWidth(size.width, size.height),
                  height = turn_.ShownHeight(size.width, size.height);
        // What a picture cut short never reaches keeps the desktop colour, as it does upright.
        turned_.resize(static_cast<size_t>(size.width) * size.height * 3);
        for (size_t i = 0; i < turned_.size(); i += 3) {
            turned_[i] = screen_.desktopColour.b;
            turned_[i + 1] = screen_.desktopColour.g;
            turned_[i + 2] = screen_.desktopColour.r;
        }
        const size_t stride = static_cast<size_t>(size.width) * 3;
        resampler_ = std::make_unique<AreaResampler>(
            picture_.width, picture_.height, width, height, [this, width, height, stride](int y, const uint8_t* bgr) {
                // The row is a run of the result's pixels one step apart.
                const Orientation::Point start = turn_.Shown(0, y, width, height);
                const Orientation::Point next = turn_.Shown(1, y, width, height);
                // Signed, since a turn can run backwards: a mirrored row steps by -3 bytes, a
                // quarter turn by plus or minus one stride.
                const ptrdiff_t step = (next.y - start.y) * static_cast<ptrdiff_t>(stride) + (next.x - start.x) * 3;
                ptrdiff_t at = static_cast<ptrdiff_t>(start.y * stride) + start.x * 3;
                for (int x = 0; x < width; ++x, bgr += 3, at += step) std::copy(bgr, bgr + 3, turned_.data() + at);
            });
        return true;
    } catch (const VekError&) {
    } catch (const std::bad_alloc&) {
    }
    // Drops whatever was made before the failure, so that Begin can start again with an
    // unstretched layout.
    work_ = WorkCanvas();
    resampler_.reset();
    turned_.clear();
    return false;
}

}  // namespace vek
