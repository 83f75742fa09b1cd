#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "scheduling/change_scheduler.h"
#include "support/scheduler_fakes.h"

namespace vek {
namespace {

using test::FakeClock;
using test::FakePortProbe;
using test::FakePowerSource;
using test::FakeWindowFinder;
using test::SimulatedTimers;

// Simulated time is counted in milliseconds.
constexpr int64_t kSecond = 1000;
constexpr int64_t kMinute = 60 * kSecond;
constexpr int64_t kHour = 60 * kMinute;

// The scheduler over simulated timers; each change records when it came.
struct SchedulerRig {
    // Connects each timer to its handler as the program's form would. The lambdas hold the address
    // of the rig, so it must stay where it was made.
    SchedulerRig() {
        interval.onTick = [this] { scheduler.Timer2Timer(); };
        align.onTick = [this] { scheduler.Timer3Timer(); };
        setTime.onTick = [this] { scheduler.Timer4Timer(); };
        settings.Auto_WP = true;
    }
    // The time is set before arming, because the alignment goes by the clock.
    void ArmSetTimes(int hour, int minute, int second) {
        settings.WP_Mode = true;
        timers.SetTimeOfDay(hour, minute, second);
        scheduler.ArmScheduler();
    }
    // The minute of the day in which each change came.
    std::vector<int64_t> ChangeMinutes() const {
        std::vector<int64_t> minutes;
        // Takes the minute and drops full days: 09:00:11 is 32,411,000 ms and gives 540, on the
        // second day as on the first.
        for (int64_t at : changes) minutes.push_back(at / kMinute % 1440);
        return minutes;
    }

    FakeClock clock;
    SimulatedTimers timers{clock};
    SimulatedTimers::FakeTimer& interval = timers.NewTimer();
    SimulatedTimers::FakeTimer& align = timers.NewTimer();
    SimulatedTimers::FakeTimer& setTime = timers.NewTimer();
    FakePortProbe ports;
    FakeWindowFinder windows;
    FakePowerSource power;
    TSettings settings;
    ChangeGuard guard;
    std::vector<int64_t> changes;
    std::function<void()> duringChange;
    ChangeScheduler scheduler{settings, {interval, align, setTime}, {clock, windows, ports, power}, guard, [this] {
                                  changes.push_back(timers.Now());
                                  if (duringChange) duringChange();
                              }};
};

// An interval of 65 s holds six full ticks and so acts as 60 s; 5 s and 0 hold none and are raised
// to one tick.
TEST(ChangeSchedulerTest, IntervalChangesComeEveryIntervalRoundedDownToTenSecondsButAtLeastOneTick) {
    struct Case {
        int wpCTm;
        int64_t every;
    } cases[] = {{60, 60 * kSecond}, {65, 60 * kSecond}, {5, 10 * kSecond}, {0, 10 * kSecond}, {3600, kHour}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wpCTm);
        SchedulerRig rig;
        rig.settings.WP_C_TM = c.wpCTm;
        rig.scheduler.ArmScheduler();
        // Five seconds past the third change, which is too short for a fourth.
        rig.timers.RunFor(3 * c.every + 5 * kSecond);
        EXPECT_EQ(rig.changes, (std::vector<int64_t>{c.every, 2 * c.every, 3 * c.every}));
        EXPECT_FALSE(rig.align.Running());
        EXPECT_FALSE(rig.setTime.Running());
    }
}

// 45 s give four ticks. The five seconds begun after the fourth are lost in the pause, but the
// count is not, so two more full ticks make up the six of a minute.
TEST(ChangeSchedulerTest, ACountReachedBeforeAPauseCarriesOnAfterTheResume) {
    SchedulerRig rig;
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(45 * kSecond);
    EXPECT_EQ(rig.scheduler.IntervalCount(), 4);
    rig.scheduler.PauseIntervalTimer();
    rig.timers.RunFor(10 * kMinute);
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_EQ(rig.scheduler.IntervalCount(), 4);

    int64_t resumedAt = rig.timers.Now();
    rig.scheduler.ResumeIntervalTimer();
    rig.timers.RunFor(25 * kSecond);
    EXPECT_EQ(rig.changes, (std::vector<int64_t>{resumedAt + 20 * kSecond}));
}

TEST(ChangeSchedulerTest, ResumeStartsTheIntervalTimerOnlyForAutomaticChangeAtAnInterval) {
    struct Case {
        bool autoWp, wpMode, starts;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    for (const Case& c : cases) {
        SchedulerRig rig;
        rig.settings.Auto_WP = c.autoWp;
        rig.settings.WP_Mode = c.wpMode;
        rig.scheduler.ResumeIntervalTimer();
        EXPECT_EQ(rig.interval.Running(), c.starts) << c.autoWp << c.wpMode;
    }
}

// Arming while a timer runs must not restart it. With 7 s gone the tick is due 3 s later; a
// restarted timer would put it off to 17 s and the count would still be 0.
TEST(ChangeSchedulerTest, ArmingAgainKeepsTheRunningTimersPhase) {
    SchedulerRig rig;
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(7 * kSecond);
    rig.scheduler.ArmScheduler();
    rig.scheduler.ResumeIntervalTimer();
    rig.timers.RunFor(3 * kSecond);
    EXPECT_EQ(rig.scheduler.IntervalCount(), 1);

    std::vector<int64_t> setTimeTicks;
    // Notes the time and then calls the usual handler, so the scheduler behaves as before.
    rig.setTime.onTick = [&] {
        setTimeTicks.push_back(rig.timers.Now());
        rig.scheduler.Timer4Timer();
    };
    rig.ArmSetTimes(8, 59, 10);
    rig.timers.RunFor(40 * kSecond);  // the set-time timer started at 08:59:11
    // At 08:59:50, in the second half of the minute, a new alignment would have to wait and the
    // check at 09:00:11 would be lost.
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(30 * kSecond);
    ASSERT_FALSE(setTimeTicks.empty());
    EXPECT_EQ(setTimeTicks.front(), 9 * kHour + 11 * kSecond);
}

// Each tick with such a window present sets the count back to 0. The four ticks gathered before
// are therefore gone, and the change comes a full 60 s after the window has closed.
TEST(ChangeSchedulerTest, TheDesktopWindowOrARunningScreenSaverHoldsIntervalChangesBackAndTheCountStartsAfresh) {
    for (const char* windowClass : {"TDesktopWindow", "WindowsScreenSaverClass"}) {
        SCOPED_TRACE(windowClass);
        SchedulerRig rig;
        rig.scheduler.ArmScheduler();
        rig.timers.RunFor(40 * kSecond);
        rig.windows.present.insert(windowClass);
        rig.timers.RunFor(5 * kMinute);
        EXPECT_TRUE(rig.changes.empty());
        EXPECT_EQ(rig.scheduler.IntervalCount(), 0);

        int64_t goneAt = rig.timers.Now();
        rig.windows.present.clear();
        rig.timers.RunFor(65 * kSecond);
        EXPECT_EQ(rig.changes, (std::vector<int64_t>{goneAt + 60 * kSecond}));
    }
}

// Another program's full-screen window in front, with FullScreenHold on: interval changes wait as for
// the desktop window, the count starting afresh, and a set time that falls meanwhile is let go, so
// that nothing comes late or in a burst once it is gone.
TEST(ChangeSchedulerTest, AFullScreenProgramInFrontHoldsEveryAutomaticChangeWhileTheChoiceIsOn) {
    const ForegroundWindow game{true, false, false, "Game", {0, 0, 800, 600}, {0, 0, 800, 600}};
    for (bool hold : {true, false}) {
        SCOPED_TRACE(hold);
        SchedulerRig rig;
        rig.settings.FullScreenHold = hold;
        rig.scheduler.ArmScheduler();
        rig.timers.RunFor(40 * kSecond);
        rig.windows.foreground = game;
        rig.timers.RunFor(5 * kMinute);
        EXPECT_EQ(rig.changes.empty(), hold);
        if (!hold) continue;
        EXPECT_EQ(rig.scheduler.IntervalCount(), 0);
        int64_t goneAt = rig.timers.Now();
        rig.windows.foreground = {};
        rig.timers.RunFor(65 * kSecond);
        EXPECT_EQ(rig.changes, (std::vector<int64_t>{goneAt + 60 * kSecond}));
    }

    SchedulerRig rig;
    rig.settings.Time_1 = 540;
    rig.settings.Time_2 = 600;
    rig.windows.state = UserNotificationState::Presentation;
    rig.ArmSetTimes(8, 59, 10);
    rig.timers.RunFor(30 * kMinute);
    EXPECT_TRUE(rig.changes.empty()) << "09:00 falls during the presentation";
    rig.windows.state = UserNotificationState::AcceptsNotifications;
    rig.timers.RunFor(40 * kMinute);
    EXPECT_EQ(rig.ChangeMinutes(), (std::vector<int64_t>{600})) << "only 10:00, not 09:00 late";
}

// On battery with BatteryHold on, interval and set-time changes wait as for a full-screen program; a
// status the system cannot tell (255), or any it does not define, holds nothing.
TEST(ChangeSchedulerTest, RunningOnBatteryHoldsEveryAutomaticChangeWhileTheChoiceIsOn) {
    struct Case {
        const char* what;
        bool option;
        uint8_t acLineStatus;
        bool held;
    } cases[] = {
        {"on mains", true, 1, false},
        {"on battery", true, 0, true},
        {"not known", true, 255, false},
        {"undefined", true, 7, false},
        {"option off, on battery", false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchedulerRig atInterval;
        atInterval.settings.BatteryHold = c.option;
        atInterval.power.acLineStatus = c.acLineStatus;
        atInterval.scheduler.ArmScheduler();
        atInterval.timers.RunFor(5 * kMinute);
        EXPECT_EQ(atInterval.changes.empty(), c.held) << atInterval.changes.size();

        SchedulerRig atTimes;
        atTimes.settings.BatteryHold = c.option;
        atTimes.settings.Time_1 = 540;
        atTimes.settings.Time_2 = 600;
        atTimes.power.acLineStatus = c.acLineStatus;
        atTimes.ArmSetTimes(8, 58, 30);
        atTimes.timers.RunFor(30 * kMinute);
        EXPECT_EQ(atTimes.changes.empty(), c.held) << "09:00";
        if (!c.held) continue;

        // The mains comes back: the count starts afresh, and 09:00, gone by, does not come late.
        EXPECT_EQ(atInterval.scheduler.IntervalCount(), 0);
        const int64_t backAt = atInterval.timers.Now();
        atInterval.power.acLineStatus = 1;
        atInterval.timers.RunFor(65 * kSecond);
        EXPECT_EQ(atInterval.changes, (std::vector<int64_t>{backAt + 60 * kSecond}));
        atTimes.power.acLineStatus = 1;
        atTimes.timers.RunFor(40 * kMinute);
        EXPECT_EQ(atTimes.ChangeMinutes(), (std::vector<int64_t>{600}));
    }
}

TEST(ChangeSchedulerTest, ABusyWatchedPortSkipsTicksAndKeepsTheCount) {
    SchedulerRig rig;
    rig.settings.CP_Check = true;
    rig.scheduler.SetWatchedPorts(PortSelectToChecks(0b000011));  // COM1, COM2
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(30 * kSecond);
    rig.ports.busy.insert("COM1");
    rig.timers.RunFor(5 * kMinute);
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_EQ(rig.scheduler.IntervalCount(), 3);
    for (const std::string& device : rig.ports.probed) EXPECT_TRUE(device == "COM1" || device == "COM2") << device;

    int64_t freedAt = rig.timers.Now();
    rig.ports.busy.clear();
    rig.timers.RunFor(35 * kSecond);
    EXPECT_EQ(rig.changes, (std::vector<int64_t>{freedAt + 30 * kSecond}));
}

TEST(ChangeSchedulerTest, PortsAreNotProbedWhileWatchingIsOff) {
    SchedulerRig rig;
    rig.ports.busy.insert("COM1");
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(65 * kSecond);
    EXPECT_EQ(rig.changes.size(), 1u);
    EXPECT_TRUE(rig.ports.probed.empty());
}

TEST(ChangeSchedulerTest, TimesOfDayRoundToTheNearestSecondAndMinuteHalvesUp) {
    // The minute of the day that set times meet wraps: the day's last half minute is 00:00.
    struct Case {
        int hour, minute, second, millisecond;
        int seconds, minutes, minuteOfDay;
    } cases[] = {
        {23, 59, 40, 0, 86380, 1440, 0},
        {23, 58, 30, 0, 86310, 1439, 1439},
        {23, 58, 29, 999, 86310, 1438, 1438},
        {23, 59, 29, 999, 86370, 1439, 1439},
        {23, 59, 30, 0, 86370, 1440, 0},
        {23, 59, 59, 600, 86400, 1440, 0},
        {12, 0, 0, 499, 43200, 720, 720},
        {12, 0, 0, 500, 43201, 720, 720},
        {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 29, 999, 30, 0, 0},
        {0, 0, 30, 0, 30, 1, 1},
    };
    for (const Case& c : cases) {
        LocalTime time{.hour = c.hour, .minute = c.minute, .second = c.second, .millisecond = c.millisecond};
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << ":" << c.second << "." << c.millisecond);
        EXPECT_EQ(RoundedSecondsOfDay(time), c.seconds);
        EXPECT_EQ(RoundedMinutesOfDay(time), c.minutes);
        EXPECT_EQ(MinuteOfDay(time), c.minuteOfDay);
    }
}

// The second is rounded before it is tested, so 59.500 counts as second 0 of the next minute and
// starts the timer, while 59.400 does not. The alignment timer stops at the moment the other one
// starts, so just one of the two runs.
TEST(ChangeSchedulerTest, TheAlignmentStartsTheSetTimeTimerInTheFirstHalfOfAMinute) {
    struct Case {
        int second, millisecond;
        bool starts;
    } cases[] = {{10, 0, true}, {29, 400, true}, {30, 0, false}, {59, 400, false}, {59, 500, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "08:59:" << c.second << "." << c.millisecond);
        SchedulerRig rig;
        rig.settings.WP_Mode = true;
        rig.scheduler.ArmScheduler();
        // Set after arming, so the direct call below looks at exactly this moment.
        rig.clock.now = LocalTime{.hour = 8, .minute = 59, .second = c.second, .millisecond = c.millisecond};
        rig.scheduler.Timer3Timer();
        EXPECT_EQ(rig.setTime.Running(), c.starts);
        EXPECT_EQ(rig.align.Running(), !c.starts);
    }
}

// A set time matches only if a check falls in its minute, so arming late in the minute before can
// pass it by, as the second case shows.
TEST(ChangeSchedulerTest, SetTimesChangeOnceAtTheMinutesTheAlignmentReaches) {
    struct Case {
        int second;  // armed at 08:59:ss
        int time1, time2;
        std::vector<int64_t> minutes;
    } cases[] = {
        {10, 540, 900, {540, 900}},  // the first check at about 09:00:11
        {45, 540, 900, {900}},       // aligned at 09:00:00, the first check at 09:01:00 yields 541
        {10, 540, 540, {540}},       // equal times: one change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        SchedulerRig rig;
        rig.settings.Time_1 = c.time1;
        rig.settings.Time_2 = c.time2;
        // Neither a busy port nor the desktop window holds set-time changes back.
        rig.settings.CP_Check = true;
        rig.ports.busy.insert("COM1");
        rig.windows.present.insert("TDesktopWindow");
        rig.ArmSetTimes(8, 59, c.second);
        // Ends at about 15:59, past both set times.
        rig.timers.RunFor(7 * kHour);
        EXPECT_EQ(rig.ChangeMinutes(), c.minutes);
        EXPECT_TRUE(rig.ports.probed.empty());
    }
}

// A check in a minute's last half second belongs to the next minute: at the day's end that is 00:00,
// which is met there and not again at the check after it.
TEST(ChangeSchedulerTest, ASetTimeOfMidnightIsMetByACheckInTheDaysLastHalfSecond) {
    constexpr int64_t kDay = 24 * kHour;
    struct Case {
        int minute, second, millisecond;  // armed at 23:mm:ss.mmm
        std::vector<int64_t> changes;
    } cases[] = {
        // aligned at 23:58:59.600 and checked at 23:59:59.600; then at 00:01:15 and each minute's 15 s
        {58, 58, 600, {kDay - 400, 2 * kDay + 15 * kSecond}},
        // aligned at 00:00:00, checked first at 00:01:00: 00:00 is missed that night, as any set time is
        {59, 45, 0, {2 * kDay + 15 * kSecond}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minute << ":" << c.second << "." << c.millisecond);
        SchedulerRig rig;
        rig.settings.WP_Mode = true;
        rig.settings.Time_1 = 0;
        rig.settings.Time_2 = 0;
        rig.timers.SetTimeOfDay(23, c.minute, c.second, c.millisecond);
        rig.scheduler.ArmScheduler();
        rig.timers.RunFor(kDay + 5 * kMinute);
        EXPECT_EQ(rig.changes, c.changes);
    }
}

// Each tick comes 40 ms late, which by noon adds up to 720 x 40 ms = 28.8 s. From a start at
// 00:00:11 that would reach second 39.8, where the minute already rounds up. Two days with two
// changes each show that the drift is corrected.
TEST(ChangeSchedulerTest, LateTimerMessagesNeverMakeTheSetTimeCheckMissAMinute) {
    SchedulerRig rig;
    rig.setTime.lateByMs = 40;  // without realignment the ticks pass the middle of their minute by noon
    rig.settings.Time_1 = 720;
    rig.settings.Time_2 = 1439;
    rig.ArmSetTimes(0, 0, 10);
    rig.timers.RunFor(48 * kHour);
    EXPECT_EQ(rig.ChangeMinutes(), (std::vector<int64_t>{720, 1439, 720, 1439}));
}

// The user sets the clock while the changer runs: the set-time check goes on once a minute from the new
// time, neither stopping nor firing at once over and over.
TEST(ChangeSchedulerTest, SetTimesFollowTheClockWhenItIsMovedBackOrForward) {
    SchedulerRig rig;
    std::vector<int> wallMinutes;
    // Reads the clock that the user moves, since the question is which time of day it showed at
    // each change.
    rig.duringChange = [&] { wallMinutes.push_back(rig.clock.now.hour * 60 + rig.clock.now.minute); };
    rig.settings.Time_1 = 540;  // 09:00
    rig.settings.Time_2 = 900;  // 15:00
    rig.ArmSetTimes(8, 59, 10);
    rig.timers.RunFor(5 * kMinute);  // 09:04:10
    rig.timers.MoveClock(-kHour);    // back to 08:04: 09:00 comes again
    rig.timers.RunFor(kHour);
    rig.timers.MoveClock(5 * kHour + 30 * kSecond);  // forward, past the middle of a minute, to 14:04:40
    rig.timers.RunFor(kHour);
    EXPECT_EQ(wallMinutes, (std::vector<int>{540, 540, 900}));
}

// One round changes over to an hourly interval and the other switches automatic change off. In
// both, 10:00 passes without a change and only the interval timer may still run.
TEST(ChangeSchedulerTest, SwitchingToAnIntervalOrOffEndsTheSetTimeChanges) {
    for (bool autoWp : {true, false}) {
        SCOPED_TRACE(autoWp);
        SchedulerRig rig;
        rig.settings.Time_1 = 600;
        rig.ArmSetTimes(8, 59, 10);
        rig.timers.RunFor(5 * kMinute);
        EXPECT_TRUE(rig.setTime.Running());
        rig.settings.Auto_WP = autoWp;
        rig.settings.WP_Mode = false;
        rig.settings.WP_C_TM = 3600;
        rig.scheduler.ArmScheduler();
        rig.timers.RunFor(59 * kMinute);  // past 10:00, short of the first hour's interval change
        EXPECT_TRUE(rig.changes.empty());
        EXPECT_FALSE(rig.setTime.Running());
        EXPECT_FALSE(rig.align.Running());
        EXPECT_EQ(rig.interval.Running(), autoWp);
    }
}

// The box is open from 60 s to 225 s. Counting starts again with the tick at 230 s, and the sixth
// tick comes at 280 s.
TEST(ChangeSchedulerTest, TicksDuringAChangeAreSkippedAndNoChangeStartsBeneathIt) {
    SchedulerRig rig;
    // The first change shows a box for 165 s; its loop keeps delivering ticks, which neither start a
    // change nor count.
    rig.duringChange = [&] {
        // Only the first change waits; the later ones would otherwise nest their own delays.
        if (rig.changes.size() == 1) rig.timers.RunFor(165 * kSecond);
    };
    rig.scheduler.ArmScheduler();
    rig.timers.RunFor(300 * kSecond);
    EXPECT_EQ(rig.changes, (std::vector<int64_t>{60 * kSecond, 280 * kSecond}));
    EXPECT_FALSE(rig.guard.InProgress());

    // A button's change takes the same guard.
    rig.duringChange = [&] { EXPECT_FALSE(rig.guard.Run([&] { rig.changes.push_back(-1); })); };
    rig.timers.RunFor(60 * kSecond);
    EXPECT_EQ(rig.changes.back(), 340 * kSecond);
}

// The exception passes through the timer to the caller, but the guard is free again and the count
// is 0. The next change therefore comes one full minute after the failed one, which was recorded
// before it threw.
TEST(ChangeSchedulerTest, AChangeThatThrowsStillRestartsTheCount) {
    SchedulerRig rig;
    rig.duringChange = [] { throw std::runtime_error("unreadable"); };
    rig.scheduler.ArmScheduler();
    EXPECT_THROW(rig.timers.RunFor(60 * kSecond), std::runtime_error);
    EXPECT_EQ(rig.scheduler.IntervalCount(), 0);
    EXPECT_FALSE(rig.guard.InProgress());
    rig.duringChange = nullptr;
    rig.timers.RunFor(65 * kSecond);
    EXPECT_EQ(rig.changes, (std::vector<int64_t>{60 * kSecond, 120 * kSecond}));
}

}  // namespace
}  // namespace vek
