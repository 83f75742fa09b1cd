/*
 * Checks the start of the changer: reading the command-line switch, the splash animation, the
 * quick change made at an idle moment, and the order of the whole run. The recording classes stand
 * behind the interfaces that these parts drive and write down the calls as text, so that a test
 * compares one list of names with the expected one. The switch decides the path through the rest:
 * whether the splash and the window show, and whether the quick-change hook does anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/quick_change.h"
#include "shell/splash_animation.h"
#include "shell/start_switch.h"
#include "shell/start_up.h"
#include "support/fakes.h"

namespace vek {
namespace {

TEST(StartSwitch, OnlyTheExactFirstArgumentCounts) {
    // The match is exact apart from letter case, and later arguments do not count: "/q" "/m" is a
    // quick change, while "x" "/m" is no switch at all.
    struct Case {
        std::vector<std::string> arguments;
        StartSwitch expected;
    } cases[] = {
        {{}, StartSwitch::None},
        {{"/n"}, StartSwitch::NoSplash},
        {{"/N"}, StartSwitch::NoSplash},
        {{"/m"}, StartSwitch::Hidden},
        {{"/M"}, StartSwitch::Hidden},
        {{"/q"}, StartSwitch::QuickChange},
        {{"/Q"}, StartSwitch::QuickChange},
        {{"/q", "/m"}, StartSwitch::QuickChange},
        {{"-n"}, StartSwitch::None},
        {{"/nn"}, StartSwitch::None},
        {{"n"}, StartSwitch::None},
        {{"/x"}, StartSwitch::None},
        {{" /m"}, StartSwitch::None},
        {{""}, StartSwitch::None},
        {{"x", "/m"}, StartSwitch::None},
    };
    for (const auto& c : cases) {
        // front() needs an element, so the case without arguments gets its own label.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_EQ(ParseStartSwitch(c.arguments), c.expected);
    }
}

// Writes down each drawing with the time slept before it: "0@150" is frame 0 after 150 ms. It must
// be given the same clock as the animation, or the times would stay at 0.
class RecordingCanvas : public SplashCanvas {
public:
    explicit RecordingCanvas(test::FakeClock& clock) : clock_(clock) {}
    void ShowStill() override { events.push_back("still@" + std::to_string(clock_.slept)); }
    void ShowFrame(int index) override { events.push_back(std::to_string(index) + "@" + std::to_string(clock_.slept)); }
    std::vector<std::string> events;

private:
    test::FakeClock& clock_;
};

TEST(SplashAnimation, StillThenFifteenFramesEachHeldFor150Ms) {
    test::FakeClock clock;
    RecordingCanvas canvas(clock);
    PlaySplashAnimation(canvas, clock);

    std::vector<std::string> expected{"still@0"};
    // Frame k follows the still and k frames: frame 0 comes at 150, frame 14 at 2250. Holding the
    // last one brings the total to 2400.
    for (int k = 0; k < 15; ++k) expected.push_back(std::to_string(k) + "@" + std::to_string(150 * (k + 1)));
    EXPECT_EQ(canvas.events, expected);
    EXPECT_EQ(clock.slept, 16u * 150u);  // the last frame is held too: about 2.4 s in all
}

class RecordingSteps : public QuickChangeSteps {
public:
    void FormActivate() override { Step("FormActivate"); }
    void SyncSelectionToDesktop() override { Step("SyncSelectionToDesktop"); }
    void SelectNextCandidate() override { Step("SelectNextCandidate"); }
    void ChangeWallpaper() override { Step("ChangeWallpaper"); }
    void SettleWallpaperAtExit() override { Step("SettleWallpaperAtExit"); }
    void SaveSettings() override { Step("SaveSettings"); }
    void CloseMainWindow() override { Step("CloseMainWindow"); }

    std::vector<std::string> calls;
    std::string failAt;
    QuickChangeOnIdle* reenter = nullptr;  // runs the hook again from inside a step, like a message box's loop

private:
    // The name is recorded before the throw, so a failing step is the last one in calls.
    void Step(const std::string& name) {
        calls.push_back(name);
        if (reenter) reenter->Run(*this);
        if (name == failAt) throw std::runtime_error(name + " failed");
    }
};

const std::vector<std::string> kAllSteps{"FormActivate",    "SyncSelectionToDesktop", "SelectNextCandidate",
                                         "ChangeWallpaper", "SettleWallpaperAtExit",  "SaveSettings",
                                         "CloseMainWindow"};

TEST(QuickChangeOnIdle, RunsOnlyForTheQuickSwitch) {
    for (StartSwitch s : {StartSwitch::None, StartSwitch::NoSplash, StartSwitch::Hidden}) {
        QuickChangeOnIdle hook(s);
        RecordingSteps steps;
        hook.Run(steps);
        EXPECT_TRUE(steps.calls.empty());
    }
}

TEST(QuickChangeOnIdle, RunsEveryStepInOrderExactlyOnce) {
    QuickChangeOnIdle hook(StartSwitch::QuickChange);
    RecordingSteps steps;
    // The hook has to disarm before its first step: were it still armed, each inner Run would
    // start again at FormActivate without end.
    steps.reenter = &hook;  // an idle moment inside a step must not start a second change
    hook.Run(steps);
    hook.Run(steps);
    EXPECT_EQ(steps.calls, kAllSteps);
    EXPECT_FALSE(hook.Armed());
}

TEST(QuickChangeOnIdle, AFailingStepSkipsTheRestAndKeepsTheChangerRunning) {
    for (const char* failing : {"ChangeWallpaper", "SettleWallpaperAtExit", "SaveSettings"}) {
        SCOPED_TRACE(failing);
        QuickChangeOnIdle hook(StartSwitch::QuickChange);
        RecordingSteps steps;
        steps.failAt = failing;
        EXPECT_THROW(hook.Run(steps), std::runtime_error);
        ASSERT_FALSE(steps.calls.empty());
        EXPECT_EQ(steps.calls.back(), failing);
        // The exception leaves Run before the closing step is reached, so the main window stays
        // open.
        EXPECT_EQ(std::find(steps.calls.begin(), steps.calls.end(), "CloseMainWindow"), steps.calls.end());
        hook.Run(steps);  // disarmed: the next idle moment does not try again
        EXPECT_EQ(steps.calls.back(), failing);
    }
}

class RecordingStartUp : public ChangerStartUp {
public:
    void ShowSplash() override { calls.push_back("splash"); }
    LockResult AcquireInstanceLock() override {
        calls.push_back("lock");
        return lock;
    }
    void BringRunningChangerForward() override { calls.push_back("forward"); }
    void CreateWindows() override { calls.push_back("create"); }
    void HideApplication() override { calls.push_back("hide"); }
    void ShowMainWindow() override { calls.push_back("show"); }
    void RunMessageLoop() override { calls.push_back("loop"); }
    void ReleaseInstanceLock() override { calls.push_back("release"); }
    std::vector<std::string> calls;
    // What AcquireInstanceLock answers; set it before RunChanger.
    LockResult lock = LockResult::Held;
};

// The splash comes before the lock, so a second copy started without a switch still shows it. Only
// a run that holds the lock releases it, and the result is 0 on every path here.
TEST(RunChanger, SequenceForEachSwitchAndASecondCopy) {
    using V = std::vector<std::string>;
    struct Case {
        StartSwitch startSwitch;
        LockResult lock;
        V expected;
    } cases[] = {
        {StartSwitch::None, LockResult::Held, V{"splash", "lock", "create", "show", "loop", "release"}},
        {StartSwitch::NoSplash, LockResult::Held, V{"lock", "create", "show", "loop", "release"}},
        {StartSwitch::Hidden, LockResult::Held, V{"lock", "create", "hide", "loop", "release"}},
        {StartSwitch::QuickChange, LockResult::Held, V{"lock", "create", "hide", "loop", "release"}},
        // A second copy: the starts that would show the window bring the running one's forward.
        {StartSwitch::None, LockResult::OtherCopyRuns, V{"splash", "lock", "forward"}},
        {StartSwitch::NoSplash, LockResult::OtherCopyRuns, V{"lock", "forward"}},
        {StartSwitch::Hidden, LockResult::OtherCopyRuns, V{"lock"}},
        {StartSwitch::QuickChange, LockResult::OtherCopyRuns, V{"lock"}},
        // A lock that failed was reported; nothing else happens.
        {StartSwitch::None, LockResult::Failed, V{"splash", "lock"}},
    };
    for (const auto& c : cases) {
        // Switch in the tens, lock result in the units: 12 is switch value 1 with lock value 2.
        SCOPED_TRACE(static_cast<int>(c.startSwitch) * 10 + static_cast<int>(c.lock));
        RecordingStartUp startUp;
        startUp.lock = c.lock;
        EXPECT_EQ(RunChanger(c.startSwitch, startUp), 0);
        EXPECT_EQ(startUp.calls, c.expected);
    }
}

}  // namespace
}  // namespace vek
