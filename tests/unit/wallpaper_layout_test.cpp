/*
 * Checks the size arithmetic that places a picture on a screen. LayoutFor turns a mode into a kind
 * of drawing, a result size and, for copying, an offset with a clip rectangle.
 * FitKeepingProportions is tested apart for its rounding.
 */
#include "compose/wallpaper_layout.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

using Kind = WallpaperLayout::Kind;

TEST(WallpaperLayout, PlacesThePictureForEveryMode) {
    const Size screen{800, 600};
    struct Case {
        const char* name;
        int mode;
        bool center;
        Size picture;
        Kind kind;
        Size result;
        // x and y place the picture's top-left corner in the result and are negative where it
        // sticks out. Rows other than Copy carry zeros here that are not compared.
        int x, y, clipRight, clipBottom;
    };
    // Halves are cut towards zero: 800 - 1001 is -201 and gives -100, and 800 - 1 is 799 and gives
    // 399. Corner modes use the full difference, as 600 - 200 = 400 in mode 6. In mode 3, 640 by
    // 400 grows by 1.25 to 800 by 500, since 1.5 would make it 960 wide.
    const Case cases[] = {
        {"0 fits: the picture itself", 0, false, {640, 480}, Kind::Copy, {640, 480}, 0, 0, 640, 480},
        {"0 wider: columns 112.. on top", 0, false, {1024, 480}, Kind::Copy, {800, 600}, -112, 0, 800, 600},
        {"0 both larger: the middle block", 0, false, {1001, 901}, Kind::Copy, {800, 600}, -100, -150, 800, 600},
        {"0 exactly the screen", 0, false, {800, 600}, Kind::Copy, {800, 600}, 0, 0, 800, 600},
        {"0 centred", 0, true, {640, 480}, Kind::Copy, {800, 600}, 80, 60, 800, 600},
        {"0 centred, odd differences", 0, true, {1, 1}, Kind::Copy, {800, 600}, 399, 299, 800, 600},
        {"0 centred, wider", 0, true, {1024, 480}, Kind::Copy, {800, 600}, -112, 60, 800, 600},
        {"1 small: its own size", 1, false, {64, 48}, Kind::Copy, {64, 48}, 0, 0, 64, 48},
        {"1 large: only the top-left screen block", 1, false, {1000, 700}, Kind::Copy, {1000, 700}, 0, 0, 800, 600},
        {"2 stretched to the screen", 2, false, {640, 400}, Kind::Stretch, {800, 600}, 0, 0, 0, 0},
        {"3 width limits", 3, false, {640, 400}, Kind::Stretch, {800, 500}, 0, 0, 0, 0},
        {"3 height limits", 3, false, {1000, 1000}, Kind::Stretch, {600, 600}, 0, 0, 0, 0},
        {"3 the screen's proportions", 3, false, {1600, 1200}, Kind::Stretch, {800, 600}, 0, 0, 0, 0},
        {"4 top-left", 4, false, {1000, 700}, Kind::Copy, {800, 600}, 0, 0, 800, 600},
        {"5 top-right, wider: right edges meet", 5, false, {1000, 500}, Kind::Copy, {800, 600}, -200, 0, 800, 600},
        {"6 bottom-left", 6, false, {300, 200}, Kind::Copy, {800, 600}, 0, 400, 800, 600},
        {"7 bottom-right, wider", 7, false, {1000, 500}, Kind::Copy, {800, 600}, -200, 100, 800, 600},
        {"8 plain background", 8, false, {640, 480}, Kind::Background, {800, 600}, 0, 0, 0, 0},
        {"9 plain background", 9, true, {640, 480}, Kind::Background, {800, 600}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallpaperLayout layout = LayoutFor(ModeFromNumber(c.mode), c.center, c.picture, screen);
        EXPECT_EQ(layout.kind, c.kind);
        EXPECT_EQ(layout.result, c.result);
        if (c.kind != Kind::Copy) continue;
        EXPECT_EQ(layout.x, c.x);
        EXPECT_EQ(layout.y, c.y);
        EXPECT_EQ(layout.clipLeft, 0);
        EXPECT_EQ(layout.clipTop, 0);
        EXPECT_EQ(layout.clipRight, c.clipRight);
        EXPECT_EQ(layout.clipBottom, c.clipBottom);
    }
}

TEST(WallpaperLayout, ProportionalFitRoundsHalvesUp) {
    struct Case {
        Size picture, screen, expected;
    };
    // The smaller scale decides and the other side is rounded. For 6028 by 3391 the height limits:
    // 6028 * 1080 / 3391 is about 1919.86, which gives 1920. For 100000 by 1 the height is 0.008,
    // so a side can become 0 and is not raised to 1.
    const Case cases[] = {
        {{1600, 601}, {800, 600}, {800, 301}},  // 300.5 rounds up
        {{1600, 603}, {800, 600}, {800, 302}},  // 301.5 rounds up
        {{1600, 599}, {800, 600}, {800, 300}},  // 299.5 rounds up
        {{601, 1200}, {800, 600}, {301, 600}},  // height limits, 300.5
        {{3, 1}, {800, 600}, {800, 267}},       // 266.67
        {{1, 1}, {800, 600}, {600, 600}},      {{6028, 3391}, {1920, 1080}, {1920, 1080}},
        {{100000, 1}, {800, 600}, {800, 0}},  // nothing left to draw on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height);
        EXPECT_EQ(FitKeepingProportions(c.picture, c.screen), c.expected);
    }
}

}  // namespace
}  // namespace vek
