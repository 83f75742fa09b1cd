/*
 * Checks, row by row, when a full-screen program counts as being in front.
 * FullScreenProgramInFront weighs two sources: the foreground window's rectangle against its
 * monitor's, and the notification state the system reports. Direct3D and presentation states are
 * enough whatever the window is, while Busy is overruled when the window is our own or a screen
 * saver.
 */
#include "scheduling/full_screen.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(FullScreen, OnlyAnotherProgramsWindowOverItsWholeMonitorOrTheSystemsWordCounts) {
    // Rectangles are left, top, right, bottom, so the second monitor is 1024 x 768 and starts at
    // column 800.
    const ScreenRect primary{0, 0, 800, 600}, second{800, 0, 1824, 768};
    using S = UserNotificationState;
    struct Case {
        const char* what;
        // In the rows below, the second flag is set just for our own window and the third just for
        // the desktop window, class "#32769"; "Progman" has neither and must be told by its class
        // name.
        ForegroundWindow front;
        S state;
        bool expected;
    } cases[] = {
        {"covers its monitor", {true, false, false, "Game", {0, 0, 800, 600}, primary}, S::AcceptsNotifications, true},
        {"overhangs it, as a maximised frame does",
         {true, false, false, "Game", {-8, -8, 808, 608}, primary},
         S::Unknown,
         true},
        {"a maximised window short of the task bar",
         {true, false, false, "Editor", {0, 0, 800, 570}, primary},
         S::AcceptsNotifications,
         false},
        {"a small window",
         {true, false, false, "Editor", {100, 100, 300, 300}, primary},
         S::AcceptsNotifications,
         false},
        {"covers the other monitor",
         {true, false, false, "Video", {800, 0, 1824, 768}, second},
         S::AcceptsNotifications,
         true},
        {"the primary's size on the other monitor",
         {true, false, false, "Video", {800, 0, 1600, 600}, second},
         S::AcceptsNotifications,
         false},
        {"our own window", {true, true, false, "TViewer", {0, 0, 800, 600}, primary}, S::Busy, false},
        {"the desktop window",
         {true, false, true, "#32769", {0, 0, 800, 600}, primary},
         S::AcceptsNotifications,
         false},
        {"the shell's desktop by class",
         {true, false, false, "Progman", {0, 0, 800, 600}, primary},
         S::AcceptsNotifications,
         false},
        {"a screen saver", {true, false, false, "WindowsScreenSaverClass", {0, 0, 800, 600}, primary}, S::Busy, false},
        {"nothing in front", {}, S::AcceptsNotifications, false},
        {"the system's word with nothing in front", {}, S::FullScreenDirect3D, true},
        {"the system says busy", {true, false, false, "Editor", {100, 100, 300, 300}, primary}, S::Busy, true},
        {"the system says Direct3D", {true, false, true, "#32769", {}, {}}, S::FullScreenDirect3D, true},
        {"the system says presentation", {true, false, false, "Slides", {}, primary}, S::Presentation, true},
        {"quiet hours are no full screen", {true, false, false, "Editor", {}, primary}, S::QuietTime, false},
        {"a monitor not known", {true, false, false, "Game", {0, 0, 800, 600}, {}}, S::Unknown, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A window covers its monitor when no edge falls short: -8 to 808 covers 0 to 800, but a
        // right edge of 1600 misses the second monitor's 1824. An empty monitor rectangle has to
        // be refused separately, as nearly any window would cover it.
        EXPECT_EQ(FullScreenProgramInFront(c.front, c.state), c.expected);
    }
}

}  // namespace
}  // namespace vek
