#include <gtest/gtest.h>

#include "shell/window_fit.h"

namespace vek {
namespace {

TEST(WindowFit, ControlsFollowTheEdgesTheyAreAnchoredTo) {
    const ControlRect created{10, 20, 100, 50};
    struct Case {
        Anchor anchor;
        int grownX, grownY;
        ControlRect expected;
    } cases[] = {
        {{Follow::Near, Follow::Near}, 30, 40, {10, 20, 100, 50}},
        {{Follow::Far, Follow::Near}, 30, 40, {40, 20, 100, 50}},
        {{Follow::Near, Follow::Far}, 30, 40, {10, 60, 100, 50}},
        {{Follow::Both, Follow::Both}, 30, 40, {10, 20, 130, 90}},
        {{Follow::Both, Follow::Far}, -30, -15, {10, 5, 70, 50}},
        // Shrunk past its size, a control keeps no negative size.
        {{Follow::Both, Follow::Both}, -120, -60, {10, 20, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grownX);
        EXPECT_EQ(Anchored(created, c.anchor, c.grownX, c.grownY), c.expected);
    }
}

TEST(WindowFit, AWindowOpensInsideTheWorkAreaAndNoLargerThanIt) {
    const ControlRect work{0, 0, 800, 580};  // an 800 x 600 screen above a task bar
    struct Case {
        ControlRect window;
        bool centre;
        ControlRect expected;
    } cases[] = {
        {{100, 50, 400, 300}, false, {100, 50, 400, 300}},  // inside: left alone
        {{100, 50, 400, 300}, true, {200, 140, 400, 300}},
        {{0, 0, 843, 614}, false, {0, 0, 800, 580}},  // too large: cut to the work area
        {{0, 0, 843, 614}, true, {0, 0, 800, 580}},
        {{600, 500, 400, 300}, false, {400, 280, 400, 300}},  // sticking out: moved in
        {{-50, -20, 400, 300}, false, {0, 0, 400, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x * 10 + c.centre);
        EXPECT_EQ(FitIntoWorkArea(c.window, work, c.centre), c.expected);
    }
    // A work area that does not start at the screen's corner (a task bar at the top or left).
    EXPECT_EQ(FitIntoWorkArea({0, 0, 400, 300}, {60, 30, 964, 738}, true), (ControlRect{342, 249, 400, 300}));
}

}  // namespace
}  // namespace vek
