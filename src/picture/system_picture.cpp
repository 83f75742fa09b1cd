/*
 * Turns the frame a system codec delivers into an opaque 24-bit bitmap. ReadSystemPicture passes a
 * BitmapSink to the decoder, whose Begin must accept the size before Rows may write, since Begin
 * creates the bitmap. Each pixel is turned and blended as it arrives, so no second 32-bit copy is
 * held here.
 */
#include "picture/system_picture.h"

#include "picture/orientation.h"

namespace vek {
namespace {

class BitmapSink : public SystemPictureSink {
public:
    explicit BitmapSink(Rgb background) : background_(background) {}

    bool Begin(int width, int height, int orientation) override {
        // Stored before the size check, so a refused picture still reports its dimensions.
        width_ = width;
        height_ = height;
        // Widened to 64 bits first: 65536 x 65536 would overflow an int and could slip under the
        // limit.
        if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxSystemPicturePixels) return false;
        orientation_ = Orientation::Of(orientation);
        picture_.emplace(orientation_.ShownWidth(width, height), orientation_.ShownHeight(width, height),
                         Bitmap::Format::Rgb24);
        return true;
    }

    void Rows(int firstY, int count, const uint8_t* bgra, size_t stride) override {
        for (int y = firstY; y < firstY + count && y < height_; ++y, bgra += stride) {
            // The loop header still advances bgra, so later rows stay matched to their source.
            if (y < 0) continue;
            if (orientation_.value == 1) {
                Blend(bgra, picture_->Row(y), width_);
                continue;
            }
            // A stored row may land in a column or run backwards, so each pixel is placed singly.
            for (int x = 0; x < width_; ++x) {
                Orientation::Point at = orientation_.Shown(x, y, width_, height_);
                Blend(bgra + x * 4, picture_->Row(at.y) + at.x * 3, 1);
            }
        }
    }

    std::optional<Bitmap> Take() { return std::move(picture_); }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    // Transparent parts show the desktop colour, as the rest of the wallpaper does.
    void Blend(const uint8_t* from, uint8_t* to, int pixels) const {
        // Blue first, matching the byte order of both source and target.
        const uint8_t back[3] = {background_.b, background_.g, background_.r};
        for (int i = 0; i < pixels; ++i, from += 4, to += 3) {
            const unsigned alpha = from[3];
            // Adding 127 rounds to nearest: 200 over 100 at alpha 128 gives 38427 / 255 = 150.
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<uint8_t>((from[c] * alpha + back[c] * (255 - alpha) + 127) / 255);
        }
    }

    Rgb background_;
    int width_ = 0, height_ = 0;
    Orientation orientation_;
    std::optional<Bitmap> picture_;
};

}  // namespace

SystemPictureRead ReadSystemPicture(SystemCodecs& codecs, const std::string& path, Rgb background) {
    BitmapSink sink(background);
    SystemPictureRead read;
    read.result = codecs.Decode(path, sink);
    read.width = sink.Width();
    read.height = sink.Height();
    // After any other result, rows already written are dropped with the sink.
    if (read.result == SystemDecodeResult::Decoded) read.picture = sink.Take();
    return read;
}

}  // namespace vek
