#pragma once
// Facts about the screen that composition and the loader need.
#include <vector>

#include "base/bitmap.h"

namespace vek {

// A monitor's rectangle in physical pixels of the virtual screen, whose origin is the primary
// monitor's top-left corner (a monitor left of or above it has negative coordinates).
struct MonitorArea {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const MonitorArea&, const MonitorArea&) = default;
};

struct ScreenFacts {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;       // GetDeviceCaps(BITSPIXEL); 8 or fewer means a palette device
    Rgb desktopColour;           // COLOR_BACKGROUND
    bool paletteDevice = false;  // GetDeviceCaps(SIZEPALETTE) is not 0
    // Every monitor, the primary first; with fewer than two the screen above is the whole desktop.
    std::vector<MonitorArea> monitors;
};

class Screen {
public:
    virtual ~Screen() = default;
    virtual ScreenFacts Facts() = 0;
};

// A screen of another size with the facts of `screen`, taken as one monitor: a monitor of the desktop,
// or the whole desktop composed as if it were one screen.
class ScreenOfSize : public Screen {
public:
    ScreenOfSize(Screen& screen, int width, int height) : screen_(screen), width_(width), height_(height) {}
    ScreenFacts Facts() override {
        ScreenFacts facts = screen_.Facts();
        facts.width = width_;
        facts.height = height_;
        facts.monitors.clear();
        return facts;
    }

private:
    Screen& screen_;
    int width_, height_;
};

}  // namespace vek
