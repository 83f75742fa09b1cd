#include "platform/win32/win32_screen.h"

#include <gtest/gtest.h>

namespace vek::win32 {
namespace {

// The rig's virtual desktop and a fresh prefix's desktop colour.
TEST(Win32Screen, ReportsTheRigsDesktop) {
    ScreenFacts facts = Win32Screen().Facts();
    EXPECT_EQ(facts.width, 800);
    EXPECT_EQ(facts.height, 600);
    EXPECT_GT(facts.bitsPerPixel, 8);
    EXPECT_FALSE(facts.paletteDevice) << "a true-colour display has no palette";
    EXPECT_EQ(facts.desktopColour, (Rgb{37, 111, 149}));
    // Wine's virtual desktop is one monitor: the one-screen composition stands.
    EXPECT_EQ(facts.monitors, (std::vector<MonitorArea>{{0, 0, 800, 600}}));
}

// The two-monitor rig: the primary first, the other right of it.
TEST(Win32Screen, ListsEveryMonitorThePrimaryFirstOnTwoMonitors) {
    ScreenFacts facts = Win32Screen().Facts();
    EXPECT_EQ(facts.monitors, (std::vector<MonitorArea>{{0, 0, 1024, 768}, {1024, 0, 1024, 768}}));
}

}  // namespace
}  // namespace vek::win32
