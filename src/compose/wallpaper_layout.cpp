#include "compose/wallpaper_layout.h"

#include <algorithm>
#include <cmath>

namespace vek {
namespace {

// Halves of the part that does not fit; zero when it fits.
int CutHalf(int pictureSize, int screenSize) {
    return pictureSize > screenSize ? (pictureSize - screenSize) / 2 : 0;
}

WallpaperLayout CopyAt(Size result, int x, int y) {
    WallpaperLayout layout;
    layout.kind = WallpaperLayout::Kind::Copy;
    layout.result = result;
    layout.x = x;
    layout.y = y;
    layout.clipRight = result.width;
    layout.clipBottom = result.height;
    return layout;
}

// Rounds halves up, as formatting with no decimals does for these positive values.
int RoundHalfUp(long double value) {
    return static_cast<int>(std::floor(value + 0.5L));
}

}  // namespace

Size FitKeepingProportions(Size picture, Size screen) {
    long double rx = static_cast<long double>(screen.width) / picture.width;
    long double ry = static_cast<long double>(screen.height) / picture.height;
    if (ry > rx) return {screen.width, RoundHalfUp(picture.height * rx)};
    return {RoundHalfUp(picture.width * ry), screen.height};
}

WallpaperLayout UnscaledLayout(Size picture) {
    return CopyAt(picture, 0, 0);
}

WallpaperLayout LayoutFor(TDisplayMode mode, bool center, Size picture, Size screen) {
    const int w = picture.width, h = picture.height, W = screen.width, H = screen.height;
    switch (mode) {
        case TDisplayMode::Centred:
            if (center) {
                return CopyAt(screen, w > W ? -CutHalf(w, W) : (W - w) / 2, h > H ? -CutHalf(h, H) : (H - h) / 2);
            }
            // A W x H block of the picture at (0, 0), cut to the picture when it fits.
            if (w <= W && h <= H) return CopyAt(picture, 0, 0);
            return CopyAt(screen, -CutHalf(w, W), -CutHalf(h, H));
        case TDisplayMode::Tiled: {
            // Only the top-left W x H block of the picture is taken.
            WallpaperLayout layout = CopyAt(picture, 0, 0);
            layout.clipRight = std::min(w, W);
            layout.clipBottom = std::min(h, H);
            return layout;
        }
        case TDisplayMode::Stretched: {
            WallpaperLayout layout;
            layout.kind = WallpaperLayout::Kind::Stretch;
            layout.result = screen;
            return layout;
        }
        case TDisplayMode::Scaled: {
            WallpaperLayout layout;
            layout.kind = WallpaperLayout::Kind::Stretch;
            layout.result = FitKeepingProportions(picture, screen);
            return layout;
        }
        case TDisplayMode::TopLeft:
            return CopyAt(screen, 0, 0);
        case TDisplayMode::TopRight:
            return CopyAt(screen, W - w, 0);
        case TDisplayMode::BottomLeft:
            return CopyAt(screen, 0, H - h);
        case TDisplayMode::BottomRight:
            return CopyAt(screen, W - w, H - h);
        case TDisplayMode::NoPlacement:
            break;
    }
    WallpaperLayout layout;
    layout.result = screen;
    return layout;
}

}  // namespace vek
