#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "support/changer_fakes.h"
#include "support/scheduler_fakes.h"

namespace vek {
namespace {

using namespace test;

constexpr int64_t kSecond = 1000;

// Message boxes whose loop keeps running while one is open, as the platform's do.
class LoopingBoxes : public FakeMessageBoxes {
public:
    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption,
                       int helpContext) override {
        MessageAnswer answer = FakeMessageBoxes::Show(kind, text, buttons, caption, helpContext);
        if (whileOpen) whileOpen();
        return answer;
    }
    std::function<void()> whileOpen;
};

// The changer with a general list of three BMP candidates, A on the desktop, and the scheduler on
// simulated timers, which change every ten seconds once armed.
struct SchedulingFixture : FakeChanger<LoopingBoxes> {
    SimulatedTimers timers{clock};
    SimulatedTimers::FakeTimer& interval = timers.NewTimer();
    SimulatedTimers::FakeTimer& align = timers.NewTimer();
    SimulatedTimers::FakeTimer& setTime = timers.NewTimer();
    FakeWindowFinder windows;
    FakePowerSource power;
    FakePortProbe ports;
    CandidateLists& lists = app.ListOperations().lists;

    SchedulingFixture() : FakeChanger(StartSwitch::None) {
        profile.WriteString(kSettingsFile, kMainSection, "Auto_WP", "1");
        profile.WriteString(kSettingsFile, kMainSection, "WP_C_TM", "10");
        files.Put("C:\\VEK\\BMP_List.DAT", "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.BMP0\r\nC:\\PICS\\C.BMP0\r\n");
        for (const char* path : {"C:\\PICS\\A.BMP", "C:\\PICS\\B.BMP", "C:\\PICS\\C.BMP"})
            files.Put(path, test::SmallBmpFile());
        registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
        app.LoadSettings();
        app.StartupLoading();
        ChangeScheduler& scheduler = app.AttachScheduler({interval, align, setTime}, windows, ports, power);
        interval.onTick = [&scheduler] { scheduler.Timer2Timer(); };
        messages.shown.clear();
    }
};

TEST(ChangerScheduling, NextAndPreviousStepThroughTheListInOrder) {
    SchedulingFixture f;
    f.lists.active.Select(0);
    f.app.ChangeToNextWallpaper();
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\B.BMP");
    f.app.ChangeToNextWallpaper();
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\C.BMP");
    f.app.ChangeToPreviousWallpaper();
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\B.BMP");
    f.app.ChangeToPreviousWallpaper();
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\A.BMP");
    f.app.ChangeToPreviousWallpaper();
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\C.BMP");
    EXPECT_TRUE(f.messages.shown.empty());
}

// The open candidate list window is told of every change, the buttons' and the timers' alike, and of
// a failed one too; by then the mode group shows the mode of the entry now current.
TEST(ChangerScheduling, EveryChangeShowsTheModeOfTheEntrySetAndTellsTheListWindow) {
    SchedulingFixture f;
    std::vector<std::pair<int, TDisplayMode>> told;
    f.app.SetChangeFollower([&] { told.emplace_back(f.lists.active.Current(), f.lists.activeMode); });
    f.lists.active.SetMode(1, TDisplayMode::Tiled);
    f.lists.active.SetMode(2, TDisplayMode::Tiled);
    f.lists.active.Select(0);
    f.app.ChangeToNextWallpaper();
    f.app.ChangeToPreviousWallpaper();
    f.app.ArmScheduler();
    f.timers.RunFor(10 * kSecond);  // backward since "前": from A to C
    using Told = std::vector<std::pair<int, TDisplayMode>>;
    EXPECT_EQ(told, (Told{{1, TDisplayMode::Tiled}, {0, TDisplayMode::Centred}, {2, TDisplayMode::Tiled}}));
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\C.BMP");

    f.lists.active.Clear();
    f.app.ChangeToNextWallpaper();
    ASSERT_EQ(told.size(), 4u) << "a change that failed is told too";
    EXPECT_EQ(told.back().first, -1);
    EXPECT_EQ(f.messages.shown.size(), 1u);
}

TEST(ChangerScheduling, AFailingChangeShowsOneBoxHoweverLongItStaysOpen) {
    SchedulingFixture f;
    f.lists.active.Clear();  // every change now fails: the list is empty
    f.app.ArmScheduler();
    // The first box stays open for two minutes; ticks and a click on "次" arrive meanwhile.
    f.messages.whileOpen = [&] {
        f.messages.whileOpen = nullptr;
        f.timers.RunFor(120 * kSecond);
        f.app.ChangeToNextWallpaper();
    };
    f.timers.RunFor(10 * kSecond);
    ASSERT_EQ(f.messages.shown.size(), 1u);
    EXPECT_EQ(f.messages.shown[0].kind, MessageKind::Error);

    // Once it is closed, the next tick fails and reports again.
    f.timers.RunFor(10 * kSecond);
    EXPECT_EQ(f.messages.shown.size(), 2u);
    f.app.ChangeToPreviousWallpaper();
    EXPECT_EQ(f.messages.shown.size(), 3u);
}

}  // namespace
}  // namespace vek
