#pragma once
// Draws the rows of one picture onto the work bitmap as they arrive: copied into place, or through
// the resampler for a stretch or fit.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "compose/compose_wallpaper.h"
#include "compose/pixel_converter.h"
#include "compose/resample.h"
#include "compose/wallpaper_layout.h"
#include "compose/work_canvas.h"
#include "picture/orientation.h"
#include "picture/picture_rows.h"
#include "platform/screen.h"

namespace vek {

// Makes the canvas of the given size and format, in the desktop colour where nothing is drawn.
using CanvasMaker = std::function<WorkCanvas(Size size, const WorkFormat& format, bool prefill)>;

class WallpaperSink : public PictureRowSink {
public:
    WallpaperSink(TDisplayMode mode,
                  const CompositionSettings& settings,
                  const ScreenFacts& screen,
                  CanvasMaker makeCanvas)
        : mode_(mode), settings_(settings), screen_(screen), makeCanvas_(std::move(makeCanvas)) {}

    RowWindow Begin(const PictureLayout& picture) override;
    void SetColumns(int firstColumn, int columns) override;
    uint8_t* RowTarget(int y) override;
    void RowsDone(int firstY, int count) override;
    int RowsReadInPlace() const override;
    int RowsDoneInPlace(int firstY, int count, const RowRing& ring) override;
    // A stretch of a turned picture resamples the rows as stored and turns the stretched result.
    bool TurnsItself(const PictureLayout& picture) const override;

    // Rows not drawn (decoding stopped early) keep the desktop colour.
    void Finish();

    bool Begun() const { return begun_; }
    bool StretchFailed() const { return stretchFailed_; }
    WorkCanvas TakeResult() { return std::move(work_); }

private:
    // 24-bit rows to stretch go straight into the resampler; the others wait here.
    bool IntoResampler() const {
        return layout_.kind == WallpaperLayout::Kind::Stretch && picture_.format == Bitmap::Format::Rgb24;
    }
    RowRing Scratch() const { return {scratch_.data(), scratchStride_, kMaxRowBatch}; }
    int PictureBytesPerPixel() const { return picture_.format == Bitmap::Format::Rgb24 ? 3 : 1; }
    // False when the scaled bitmap cannot be made: no room for it, or a scaled size of nothing.
    bool StartStretch(const WorkFormat& format);
    // Both return the first row still to be read.
    int StretchRows(int firstY, int count, const RowRing& rows);
    int CopyRows(int firstY, int count, const RowRing& rows);

    TDisplayMode mode_;
    CompositionSettings settings_;
    ScreenFacts screen_;
    CanvasMaker makeCanvas_;
    PictureLayout picture_;
    WallpaperLayout layout_;
    RowWindow window_;
    WorkCanvas work_;
    std::unique_ptr<PixelConverter> converter_;
    std::unique_ptr<AreaResampler> resampler_;
    std::vector<uint8_t> scratch_;
    size_t scratchStride_ = 0;
    int deliveredFirstColumn_ = 0;
    int deliveredColumns_ = 0;
    bool begun_ = false;
    bool stretchFailed_ = false;
    // A turned picture's stretch, made as stored and turned into these B, G, R rows of the result; the
    // canvas takes them in order at the end.
    Orientation turn_;
    std::vector<uint8_t> turned_;
};

}  // namespace vek
