#include "compose/compose_wallpaper.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <thread>

#include "picture/jpeg_decoder.h"
#include "compose/palette_map.h"
#include "picture/picture_rows.h"
#include "compose/resample.h"
#include "compose/wallpaper_layout.h"
#include "picture/bmp_reader.h"
#include "picture/bmp_writer.h"
#include "base/ansi_text.h"
#include "base/errors.h"

namespace vek {
namespace {

const char kWriteFailed[] = "ファイル %s を書き込めませんでした。";
const char kNoMemory[] = "メモリが足りないため、%s を壁紙にできませんでした。";

struct WorkFormat {
    Bitmap::Format format = Bitmap::Format::Rgb24;
    std::vector<Rgb> palette;
};

// See the header for how the two choices map onto the portable bitmap.
WorkFormat ChooseWorkFormat(const PictureLayout* picture, const ScreenFacts& screen, bool manualDecColor) {
    if (!manualDecColor) {
        if (!picture) return {};
        return {picture->format, picture->palette};
    }
    if (screen.bitsPerPixel > 8) return {};
    if (picture && picture->format == Bitmap::Format::Indexed8) return {Bitmap::Format::Indexed8, picture->palette};
    return {Bitmap::Format::Indexed8, StandardPalette()};
}

// The bitmap being composed: a Bitmap, or the rows of the bitmap file itself when the result goes
// to a file, so that it is never copied.
class WorkCanvas {
public:
    WorkCanvas() = default;
    WorkCanvas(Size size, const WorkFormat& format, bool asFile) : format_(format.format), palette_(format.palette) {
        if (asFile) {
            file_ = BmpFileImage(size.width, size.height, format.format, format.palette);
        } else {
            bitmap_ = Bitmap(size.width, size.height, format.format);
            bitmap_.Palette() = format.palette;
        }
        asFile_ = asFile;
        width_ = size.width;
        height_ = size.height;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    Bitmap::Format PixelFormat() const { return format_; }
    int BytesPerPixel() const { return format_ == Bitmap::Format::Rgb24 ? 3 : 1; }
    const std::vector<Rgb>& Palette() const { return palette_; }
    uint8_t* Row(int y) { return asFile_ ? file_.Row(y) : bitmap_.Row(y); }

    // Rows [firstRow, Height()) in one colour (the nearest palette entry for 8-bit canvases).
    void Fill(Rgb colour, int firstRow = 0) {
        if (width_ == 0 || firstRow >= height_) return;
        std::vector<uint8_t> row(static_cast<size_t>(width_) * BytesPerPixel());
        if (format_ == Bitmap::Format::Indexed8) {
            std::fill(row.begin(), row.end(), NearestPaletteIndex(palette_, colour));
        } else {
            for (size_t x = 0; x < row.size(); x += 3) row[x] = colour.b, row[x + 1] = colour.g, row[x + 2] = colour.r;
        }
        for (int y = firstRow; y < height_; ++y) std::memcpy(Row(y), row.data(), row.size());
    }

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

WorkCanvas MakeBackground(Size size, const WorkFormat& format, Rgb colour, bool asFile) {
    WorkCanvas canvas(size, format, asFile);
    canvas.Fill(colour);
    return canvas;
}

// Pixels of the picture's format into pixels of the work bitmap's.
class PixelConverter {
public:
    PixelConverter(const PictureLayout& from, const WorkCanvas& to) : from_(from.format), to_(to.PixelFormat()) {
        if (from_ == Bitmap::Format::Indexed8) {
            for (size_t i = 0; i < from.palette.size() && i < 256; ++i) {
                expand_[i * 3] = from.palette[i].b;
                expand_[i * 3 + 1] = from.palette[i].g;
                expand_[i * 3 + 2] = from.palette[i].r;
            }
        }
        if (to_ == Bitmap::Format::Indexed8) {
            mapper_ = std::make_unique<PaletteMapper>(to.Palette());
            if (from_ == Bitmap::Format::Indexed8) {
                samePalette_ = from.palette == to.Palette();
                for (int i = 0; i < 256; ++i)
                    remap_[i] = mapper_->Map(expand_[i * 3], expand_[i * 3 + 1], expand_[i * 3 + 2]);
            }
        }
    }

    void Convert(const uint8_t* src, uint8_t* dst, int pixels) {
        using F = Bitmap::Format;
        if (from_ == F::Rgb24 && to_ == F::Rgb24) {
            std::memcpy(dst, src, static_cast<size_t>(pixels) * 3);
        } else if (from_ == F::Indexed8 && to_ == F::Indexed8) {
            if (samePalette_)
                std::memcpy(dst, src, static_cast<size_t>(pixels));
            else
                for (int x = 0; x < pixels; ++x) dst[x] = remap_[src[x]];
        } else if (from_ == F::Indexed8) {
            ExpandToBgr(src, dst, pixels);
        } else {
            mapper_->MapRow(src, dst, pixels);
        }
    }

    void ExpandToBgr(const uint8_t* indices, uint8_t* bgr, int pixels) const {
        for (int x = 0; x < pixels; ++x, bgr += 3) std::memcpy(bgr, &expand_[indices[x] * 3], 3);
    }

    // Resampled B, G, R rows into the work bitmap.
    void FromBgr(const uint8_t* bgr, uint8_t* dst, int pixels) {
        if (to_ == Bitmap::Format::Rgb24)
            std::memcpy(dst, bgr, static_cast<size_t>(pixels) * 3);
        else
            mapper_->MapRow(bgr, dst, pixels);
    }

private:
    Bitmap::Format from_, to_;
    std::array<uint8_t, 256 * 3> expand_{};
    std::array<uint8_t, 256> remap_{};
    bool samePalette_ = false;
    std::unique_ptr<PaletteMapper> mapper_;
};

// Resampling on a second thread pays once the picture is large enough to hide the thread's start.
// Measured under Wine, the Windows build comes out slower with the second thread (about 170 ms
// against 110 ms for a 20 MP photo to 1920 x 1080), so there it resamples on the calling thread.
#if defined(_WIN32)
constexpr bool kSecondThreadPays = false;
#else
constexpr bool kSecondThreadPays = true;
#endif

bool PipelineResampling(const PictureLayout& picture) {
    constexpr uint64_t kMinPixels = 1u << 20;
    return kSecondThreadPays && std::thread::hardware_concurrency() > 1 &&
           static_cast<uint64_t>(picture.width) * static_cast<uint64_t>(picture.height) >= kMinPixels;
}

// Draws the rows of one picture onto the work bitmap as they arrive.
class WallpaperSink : public PictureRowSink {
public:
    WallpaperSink(uint8_t mode, const CompositionSettings& settings, const ScreenFacts& screen, bool asFile)
        : mode_(mode), settings_(settings), screen_(screen), asFile_(asFile) {}

    RowWindow Begin(const PictureLayout& picture) override {
        picture_ = picture;
        Size pictureSize{picture.width, picture.height};
        layout_ = LayoutFor(mode_, settings_.center, pictureSize, {screen_.width, screen_.height});
        WorkFormat format = ChooseWorkFormat(&picture, screen_, settings_.manualDecColor);
        if (layout_.kind == WallpaperLayout::Kind::Stretch && !StartStretch(format)) {
            stretchFailed_ = true;
            layout_ = UnscaledLayout(pictureSize);
        }
        if (layout_.kind != WallpaperLayout::Kind::Stretch) {
            work_ = MakeBackground(layout_.result, format, screen_.desktopColour, asFile_);
        }
        converter_ = std::make_unique<PixelConverter>(picture_, work_);
        begun_ = true;

        switch (layout_.kind) {
            case WallpaperLayout::Kind::Stretch:
                window_ = {0, picture.height, 0, picture.width};
                break;
            case WallpaperLayout::Kind::Copy:
                window_.firstColumn = std::max(layout_.clipLeft - layout_.x, 0);
                window_.endColumn = std::min(layout_.clipRight - layout_.x, picture.width);
                window_.firstRow = std::max(layout_.clipTop - layout_.y, 0);
                window_.endRow = std::min(layout_.clipBottom - layout_.y, picture.height);
                break;
            case WallpaperLayout::Kind::Background:
                window_ = {};
                break;
        }
        return window_;
    }

    void SetColumns(int firstColumn, int columns) override {
        deliveredFirstColumn_ = firstColumn;
        deliveredColumns_ = columns;
        bool needScratch = layout_.kind == WallpaperLayout::Kind::Copy || picture_.format == Bitmap::Format::Indexed8;
        if (needScratch) {
            scratchStride_ = static_cast<size_t>(columns) * (picture_.format == Bitmap::Format::Rgb24 ? 3 : 1);
            scratch_.resize(scratchStride_ * kMaxRowBatch);
        }
    }

    uint8_t* RowTarget(int y) override {
        if (layout_.kind == WallpaperLayout::Kind::Stretch && picture_.format == Bitmap::Format::Rgb24) {
            return resampler_->SourceRow(y);
        }
        return scratch_.data() + static_cast<size_t>(y % kMaxRowBatch) * scratchStride_;
    }

    void RowsDone(int firstY, int count) override {
        if (layout_.kind == WallpaperLayout::Kind::Stretch) {
            if (picture_.format == Bitmap::Format::Indexed8) {
                for (int y = firstY; y < firstY + count; ++y) {
                    converter_->ExpandToBgr(ScratchRow(y), resampler_->SourceRow(y), deliveredColumns_);
                }
            }
            resampler_->SourceRowsDone(firstY + count - 1);
            return;
        }
        int pixels = window_.endColumn - window_.firstColumn;
        size_t sourceOffset = static_cast<size_t>(window_.firstColumn - deliveredFirstColumn_) *
                              (picture_.format == Bitmap::Format::Rgb24 ? 3 : 1);
        size_t targetOffset = static_cast<size_t>(window_.firstColumn + layout_.x) * work_.BytesPerPixel();
        for (int y = firstY; y < firstY + count; ++y) {
            converter_->Convert(ScratchRow(y) + sourceOffset, work_.Row(y + layout_.y) + targetOffset, pixels);
        }
    }

    // Rows a stretch did not reach (decoding stopped early) keep the desktop colour.
    void Finish() {
        if (!resampler_) return;
        resampler_->Finish();
        work_.Fill(screen_.desktopColour, resampler_->TargetRowsDone());
    }

    bool Begun() const { return begun_; }
    bool StretchFailed() const { return stretchFailed_; }
    WorkCanvas TakeResult() { return std::move(work_); }

private:
    const uint8_t* ScratchRow(int y) const {
        return scratch_.data() + static_cast<size_t>(y % kMaxRowBatch) * scratchStride_;
    }

    // False when the scaled bitmap cannot be made: no room for it, or a scaled size of nothing.
    bool StartStretch(const WorkFormat& format) {
        Size size = layout_.result;
        if (size.width < 1 || size.height < 1) return false;
        try {
            // Every row is drawn by the stretch, so no background is laid first.
            work_ = WorkCanvas(size, format, asFile_);
            resampler_ = std::make_unique<AreaResampler>(
                picture_.width, picture_.height, size.width, size.height,
                [this](int y, const uint8_t* bgr) { converter_->FromBgr(bgr, work_.Row(y), work_.Width()); },
                PipelineResampling(picture_));
            return true;
        } catch (const VekError&) {
        } catch (const std::bad_alloc&) {
        }
        work_ = WorkCanvas();
        resampler_.reset();
        return false;
    }

    uint8_t mode_;
    CompositionSettings settings_;
    ScreenFacts screen_;
    bool asFile_;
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
};

bool HasExtension(const std::string& upperExt, std::initializer_list<const char*> extensions) {
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return upperExt == e; });
}

CompositionResult Unreadable(std::string reason) {
    return {PictureOutcome::Unreadable, std::move(reason)};
}

// Reads the picture by its kind and hands its rows to the sink.
CompositionResult DrawPicture(const CompositionServices& services,
                              const std::string& picturePath,
                              bool paletted,
                              PictureRowSink& sink) {
    unsigned codePage = services.codePage.Number();
    std::string ext = UpperAnsi(ExtractFileExt(picturePath, codePage), codePage);
    if (HasExtension(ext, {".JPG", ".JPEG"})) {
        // Read as it is decoded: the compressed picture is never held whole either.
        std::unique_ptr<FileReader> reader = services.files.OpenForReading(picturePath);
        if (!reader) return Unreadable({});
        JpegResult result = DecodeJpeg(*reader, paletted, sink);
        if (result.outcome == JpegOutcome::Unreadable) return Unreadable(result.error);
        return {};
    }
    if (ext == ".BMP") {
        std::optional<std::string> bytes = services.files.ReadWhole(picturePath);
        std::string error;
        std::optional<Bitmap> picture;
        if (bytes) picture = DecodeBmp(*bytes, &error);
        bytes.reset();
        if (!picture || picture->Empty()) return Unreadable(error);
        FeedBitmap(*picture, sink);
        return {};
    }
    std::optional<Bitmap> picture = services.loader.LoadPicture(picturePath);
    if (!picture || picture->Empty()) return {PictureOutcome::LoaderRefused};
    FeedBitmap(*picture, sink);
    return {};
}

struct Composed {
    CompositionResult result;
    WorkCanvas canvas;
};

Composed Compose(const CompositionServices& services,
                 const std::string& picturePath,
                 uint8_t mode,
                 bool paletted,
                 const CompositionSettings& settings,
                 bool asFile) {
    if (!services.files.Exists(picturePath)) return {{PictureOutcome::Missing}};
    ScreenFacts screen = services.screen.Facts();
    auto background = [&] {
        return MakeBackground({screen.width, screen.height}, ChooseWorkFormat(nullptr, screen, settings.manualDecColor),
                              screen.desktopColour, asFile);
    };
    // Nothing of the picture is drawn in other modes, so it is not read.
    if (mode > 7) return {{}, background()};

    WallpaperSink sink(mode, settings, screen, asFile);
    Composed composed{DrawPicture(services, picturePath, paletted, sink)};
    sink.Finish();
    composed.result.stretchFailed = sink.StretchFailed();
    composed.canvas = sink.Begun() ? sink.TakeResult() : background();
    return composed;
}

// A picture at its own size (mode 1, a failed fit) can need more memory than a 32-bit process has.
Composed ComposeReportingMemory(const CompositionServices& services,
                                const std::string& picturePath,
                                uint8_t mode,
                                bool paletted,
                                const CompositionSettings& settings,
                                bool asFile) {
    try {
        return Compose(services, picturePath, mode, paletted, settings, asFile);
    } catch (const std::bad_alloc&) {
        throw VekError(FillTemplate(kNoMemory, {services.codePage.AnsiToUtf8(picturePath)}));
    }
}

}  // namespace

ComposedBitmap ComposeBitmap(const CompositionServices& services,
                             const std::string& picturePath,
                             uint8_t mode,
                             bool paletted,
                             const CompositionSettings& settings) {
    Composed composed = ComposeReportingMemory(services, picturePath, mode, paletted, settings, false);
    return {std::move(composed.result), composed.canvas.TakeBitmap()};
}

ComposedFile ComposeWallpaperFile(const CompositionServices& services,
                                  const std::string& picturePath,
                                  uint8_t mode,
                                  bool paletted,
                                  const CompositionSettings& settings) {
    Composed composed = ComposeReportingMemory(services, picturePath, mode, paletted, settings, true);
    return {std::move(composed.result), composed.canvas.TakeFileBytes()};
}

void WriteComposedWallpaper(const CompositionServices& services, const ComposedFile& file) {
    std::string path = ComposedWallpaperPath(services.programFolder);
    if (!services.files.ReplaceContents(path, file.bytes)) {
        throw VekError(FillTemplate(kWriteFailed, {services.codePage.AnsiToUtf8(path)}));
    }
}

bool UsePalettedJpeg(const ScreenFacts& screen, bool manualDecColor) {
    return screen.paletteDevice || manualDecColor;
}

std::string ComposedWallpaperPath(const std::string& programFolder) {
    return programFolder + kComposedWallpaperName;
}

}  // namespace vek
