#pragma once
// Where the picture lands for the modes that copy it, on the tests' 800 x 600 screen: one table for
// the composition over fakes and the composition into VEKTEMP.BMP under Wine.
#include "compose/display_mode.h"

namespace vek::test {

struct PlacementCase {
    const char* name;
    TDisplayMode mode;
    bool center;  // the changer's centring setting
    int w, h;     // the picture's size
    int resultW, resultH;
    // The block of the result that shows the picture, from the picture's (sx, sy) on (ExpectPictureAt).
    int left, top, shownW, shownH, sx, sy;
};

inline constexpr PlacementCase kPlacementCases[] = {
    {"centred, fits: the picture itself", TDisplayMode::Centred, false, 640, 480, 640, 480, 0, 0, 640, 480, 0, 0},
    {"centred, wider: columns 112 to 911 on top", TDisplayMode::Centred, false, 1024, 480, 800, 600, 0, 0, 800, 480,
     112, 0},
    {"centred with Center: at (80, 60)", TDisplayMode::Centred, true, 640, 480, 800, 600, 80, 60, 640, 480, 0, 0},
    {"centred with Center, taller", TDisplayMode::Centred, true, 300, 700, 800, 600, 250, 0, 300, 600, 0, 50},
    {"tiled, larger: top-left block at its own size", TDisplayMode::Tiled, false, 900, 650, 900, 650, 0, 0, 800, 600, 0,
     0},
    {"top-left", TDisplayMode::TopLeft, false, 300, 200, 800, 600, 0, 0, 300, 200, 0, 0},
    {"top-right, wider: right edges meet", TDisplayMode::TopRight, false, 1000, 300, 800, 600, 0, 0, 800, 300, 200, 0},
    {"bottom-left, taller", TDisplayMode::BottomLeft, false, 100, 700, 800, 600, 0, 0, 100, 600, 0, 100},
    {"bottom-right, wider: right edges meet", TDisplayMode::BottomRight, false, 1000, 300, 800, 600, 0, 300, 800, 300,
     200, 0},
    {"no placement: the plain background", TDisplayMode::NoPlacement, false, 640, 480, 800, 600, 0, 0, 0, 0, 0, 0},
};

}  // namespace vek::test
