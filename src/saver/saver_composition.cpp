#include "saver/saver_composition.h"

#include <algorithm>
#include <cstring>

#include "compose/wallpaper_layout.h"
#include "compose/work_canvas.h"

namespace vek {
namespace {

// The real screen, with black where the desktop's colour would show.
class BlackScreen : public Screen {
public:
    explicit BlackScreen(Screen& screen) : screen_(screen) {}
    ScreenFacts Facts() override {
        ScreenFacts facts = screen_.Facts();
        facts.desktopColour = Rgb{};
        return facts;
    }

private:
    Screen& screen_;
};

// Centred as a picture on the screen, not as a block of it: the changer's centring setting.
constexpr CompositionSettings kSaverCentring{false, true};

Bitmap BlackCanvas(const Bitmap& like, Size screen) {
    return PlainBitmap(screen, WorkFormat{like.PixelFormat(), like.Palette()}, Rgb{});
}

// The picture repeated from the top-left corner over the whole screen.
Bitmap Tile(const Bitmap& tile, Size screen) {
    Bitmap result = BlackCanvas(tile, screen);
    const size_t pixel = static_cast<size_t>(tile.BytesPerPixel());
    const size_t tileBytes = static_cast<size_t>(tile.Width()) * pixel;
    const size_t rowBytes = static_cast<size_t>(screen.width) * pixel;
    for (int y = 0; y < screen.height; ++y) {
        const uint8_t* from = tile.Row(y % tile.Height());
        uint8_t* to = result.Row(y);
        for (size_t x = 0; x < rowBytes; x += tileBytes) std::memcpy(to + x, from, std::min(tileBytes, rowBytes - x));
    }
    return result;
}

// The picture at (x, y) of a black screen; it fits inside.
Bitmap Place(const Bitmap& picture, Size screen, int x, int y) {
    Bitmap result = BlackCanvas(picture, screen);
    const size_t pixel = static_cast<size_t>(picture.BytesPerPixel());
    const int width = std::min(picture.Width(), screen.width - x);
    for (int row = 0; row < picture.Height() && y + row < screen.height; ++row) {
        std::memcpy(result.Row(y + row) + static_cast<size_t>(x) * pixel, picture.Row(row),
                    static_cast<size_t>(width) * pixel);
    }
    return result;
}

}  // namespace

SaverDesktopSlide ComposeSaverDesktop(const CompositionServices& services,
                                      MonitorChoice choice,
                                      const std::vector<MonitorPicture>& pictures,
                                      bool paletted) {
    BlackScreen black(services.screen);
    CompositionServices onBlack{services.files, black, services.loader, services.codePage, services.programFolder};
    ComposedDesktop desktop = ComposeDesktopBitmap(onBlack, choice, pictures, paletted, kSaverCentring);
    return {std::move(desktop.results), std::move(desktop.bitmap)};
}

SaverSlide ComposeSaverPicture(const CompositionServices& services,
                               const std::string& picturePath,
                               TDisplayMode mode,
                               bool paletted) {
    BlackScreen black(services.screen);
    CompositionServices onBlack{services.files, black, services.loader, services.codePage, services.programFolder};
    ComposedBitmap composed = ComposeBitmap(onBlack, picturePath, mode, paletted, kSaverCentring);
    SaverSlide slide{composed.result, std::move(composed.bitmap)};
    ScreenFacts facts = black.Facts();
    Size screen{facts.width, facts.height};
    Size drawn{slide.bitmap.Width(), slide.bitmap.Height()};
    if (slide.bitmap.Empty() || drawn == screen) return slide;
    // The changer leaves these at the picture's or the fitted size for the desktop to place.
    if (mode == TDisplayMode::Tiled) {
        slide.bitmap = Tile(slide.bitmap, screen);
    } else if (mode == TDisplayMode::Scaled && !slide.result.stretchFailed) {
        slide.bitmap =
            Place(slide.bitmap, screen, (screen.width - drawn.width) / 2, (screen.height - drawn.height) / 2);
    } else {
        slide.bitmap = Place(slide.bitmap, screen, 0, 0);
    }
    return slide;
}

}  // namespace vek
