/*
 * Checks which screen corner a stored position byte gives the main window, and where the Next
 * button goes in each play order.
 */
#include <gtest/gtest.h>

#include "shell/main_window_layout.h"

namespace vek {
namespace {

TEST(MainWindowLayout, PlacesTheWindowInItsCorner) {
    struct Case {
        int position;
        int left, top, stored;
    } cases[] = {
        {0, 0, 0, 0},         {1, 0, 480 - 70, 1},   {2, 640 - 147, 0, 2}, {3, 640 - 147, 480 - 70, 3},
        {7, 640 - 147, 0, 2}, {44, 640 - 147, 0, 2},  // 300 in the file keeps its low byte, 44
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // On a 640 by 480 screen the right edge gives left 493 and the bottom gives top 410.
        // Positions above 3 fall back to 2, top right.
        MainWindowPlace place = PlaceMainWindow(static_cast<uint8_t>(c.position), 640, 480, 147, 70);
        EXPECT_EQ(place.left, c.left);
        EXPECT_EQ(place.top, c.top);
        EXPECT_EQ(place.position, c.stored);
    }
}

TEST(MainWindowLayout, NextButtonCoversPreviousOnlyInRandomOrder) {
    EXPECT_EQ(NextButtonRect(true), (ControlRect{90, 0, 50, 42}));
    EXPECT_EQ(NextButtonRect(false), kBitBtn4);
}

}  // namespace
}  // namespace vek
