#include "shell/main_window_reach.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vek {
namespace {

// The main window with its icon, in a session whose notification area is there or not.
struct FakeMainWindow : ReachSteps {
    void CloseListWindow() override { ++listWindowCloses; }
    bool OfferIcon() override { return iconInTray = shellUp; }
    bool IconInTray() const override { return iconInTray; }
    bool WindowVisible() const override { return windowVisible; }
    void HideWindow() override { windowVisible = false; }
    void ShowWindowInCorner() override { windowVisible = true; }

    // Restarts the shell: it takes an icon that was wanted anew, or refuses it.
    void RestartShell(MainWindowReach& reach, bool up) {
        shellUp = up;
        if (iconInTray) OfferIcon();
        reach.ShellRestarted();
    }

    bool shellUp = true, iconInTray = false, windowVisible = true;
    int listWindowCloses = 0;
};

TEST(MainWindowReach, MinimisingWithoutANotificationAreaKeepsTheWindowUntilTheShellComes) {
    FakeMainWindow window;
    MainWindowReach reach(window);
    window.shellUp = false;
    reach.Minimize();
    EXPECT_EQ(window.listWindowCloses, 1);
    EXPECT_TRUE(window.windowVisible);
    EXPECT_FALSE(window.iconInTray);
    window.RestartShell(reach, true);
    EXPECT_TRUE(window.iconInTray);
    EXPECT_FALSE(window.windowVisible);
    EXPECT_EQ(window.listWindowCloses, 2);
    window.RestartShell(reach, true);
    EXPECT_FALSE(window.windowVisible) << "in the area it stays";
}

// A hidden start before the shell shows the window; the icon that the restarted shell refuses brings
// the window back too.
TEST(MainWindowReach, WithNeitherIconNorWindowTheWindowShowsUntilTheShellComes) {
    FakeMainWindow window;
    MainWindowReach reach(window);
    window.windowVisible = false;
    window.iconInTray = true;
    reach.EnsureReachable();
    EXPECT_FALSE(window.windowVisible) << "the icon is there";

    window.RestartShell(reach, false);
    EXPECT_TRUE(window.windowVisible);
    window.RestartShell(reach, true);
    EXPECT_TRUE(window.iconInTray);
    EXPECT_FALSE(window.windowVisible);
}

TEST(MainWindowReach, ADialogInTheWindowsPlaceHoldsBothBackUntilItEndsHoweverItEnds) {
    FakeMainWindow window;
    MainWindowReach reach(window);
    window.shellUp = false;
    reach.Minimize();              // waiting for the shell, the window shown
    window.windowVisible = false;  // the dialog takes its place
    reach.RunModal([&] { window.RestartShell(reach, true); });
    EXPECT_FALSE(window.iconInTray);
    EXPECT_EQ(window.listWindowCloses, 1);

    EXPECT_THROW(reach.RunModal([] { throw std::runtime_error("the dialog failed"); }), std::runtime_error);
    window.RestartShell(reach, true);
    EXPECT_TRUE(window.iconInTray) << "a restart after the dialog acts again";
}

// A second start brings the changer forward: the dialog in the window's place, else the window, from
// the notification area when it is there.
TEST(MainWindowReach, ASecondStartBringsTheDialogOrTheWindowForward) {
    FakeMainWindow window;
    MainWindowReach reach(window);
    EXPECT_EQ(reach.ComeForward(), ComeForwardStep::ActivateMainWindow);
    reach.Minimize();
    EXPECT_EQ(reach.ComeForward(), ComeForwardStep::ShowFromTray);
    window.windowVisible = false;  // the options window takes its place
    reach.RunModal([&] { EXPECT_EQ(reach.ComeForward(), ComeForwardStep::ActivateWindowInFront); });
    EXPECT_EQ(reach.ComeForward(), ComeForwardStep::ShowFromTray);
}

}  // namespace
}  // namespace vek
