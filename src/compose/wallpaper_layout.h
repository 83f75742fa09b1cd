#pragma once
// Where a picture of w x h goes on the wallpaper bitmap for each display mode, on a W x H screen.
#include "compose/display_mode.h"

namespace vek {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct WallpaperLayout {
    enum class Kind { Copy, Stretch, Background };
    Kind kind = Kind::Background;
    Size result;  // size of the wallpaper bitmap
    // Copy: the picture's top-left corner lands at (x, y) of the result (negative when it is cut),
    // and only the part inside the clip rectangle [clipLeft, clipRight) x [clipTop, clipBottom) of
    // the result is taken from it; the rest keeps the background colour.
    int x = 0, y = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

// Scaled: the picture scaled to fill the screen in one direction, keeping its proportions.
Size FitKeepingProportions(Size picture, Size screen);

WallpaperLayout LayoutFor(TDisplayMode mode, bool center, Size picture, Size screen);

// The picture copied at its own size (Scaled when the scaled bitmap cannot be made).
WallpaperLayout UnscaledLayout(Size picture);

}  // namespace vek
