#pragma once
// Facts about the screen that composition and the loader need.
#include "base/bitmap.h"

namespace vek {

struct ScreenFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;       // GetDeviceCaps(BITSPIXEL); 8 or fewer means a palette device
    Rgb desktopColour;           // COLOR_BACKGROUND
    bool paletteDevice = false;  // GetDeviceCaps(SIZEPALETTE) is not 0
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenFacts Facts() = 0;
};

}  // namespace vek
