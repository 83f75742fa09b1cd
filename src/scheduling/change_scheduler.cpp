#include "scheduling/change_scheduler.h"

#include <algorithm>
#include <utility>

namespace vek {
namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kMsPerMinute = 60 * kMsPerSecond;
constexpr int kMinutesPerDay = 24 * 60;
// Where a set-time tick is aimed within its minute: as far as can be from both of its edges.
constexpr int kSetTimeTickOffsetMs = 15 * kMsPerSecond;

int MillisecondsOfDay(const LocalTime& time) {
    return ((time.hour * 60 + time.minute) * 60 + time.second) * kMsPerSecond + time.millisecond;
}

}  // namespace

int RoundedSecondsOfDay(const LocalTime& time) {
    return (MillisecondsOfDay(time) + kMsPerSecond / 2) / kMsPerSecond;
}

int RoundedMinutesOfDay(const LocalTime& time) {
    return (MillisecondsOfDay(time) + kMsPerMinute / 2) / kMsPerMinute;
}

int MinuteOfDay(const LocalTime& time) {
    return RoundedMinutesOfDay(time) % kMinutesPerDay;
}

int IntervalTicks(int wpCTm) {
    return std::max(1, wpCTm / 10);
}

uint32_t DelayToNextMinuteCheck(const LocalTime& time, int minute) {
    int target = (minute + 1) * kMsPerMinute + kSetTimeTickOffsetMs;
    return static_cast<uint32_t>(std::max(kMsPerSecond, target - MillisecondsOfDay(time)));
}

ChangeScheduler::ChangeScheduler(const TSettings& settings,
                                 SchedulerTimers timers,
                                 SchedulerServices services,
                                 ChangeGuard& guard,
                                 std::function<void()> change)
    : settings_(settings),
      portChecks_(PortSelectToChecks(settings.PortSelect)),
      timers_(timers),
      services_(services),
      guard_(guard),
      change_(std::move(change)) {}

void ChangeScheduler::Start(Timer& timer, uint32_t milliseconds) {
    if (!timer.Running()) timer.Set(milliseconds);
}

void ChangeScheduler::ArmScheduler() {
    if (!settings_.Auto_WP) {
        timers_.interval.Kill();
        timers_.align.Kill();
        timers_.setTime.Kill();
    } else if (!settings_.WP_Mode) {
        Start(timers_.interval, kIntervalTickMs);
        timers_.align.Kill();
        timers_.setTime.Kill();
    } else {
        // A set-time timer that already runs is left alone; the alignment finds it running.
        Start(timers_.align, kAlignTickMs);
        timers_.interval.Kill();
    }
}

void ChangeScheduler::PauseIntervalTimer() {
    timers_.interval.Kill();
}

void ChangeScheduler::ResumeIntervalTimer() {
    if (settings_.Auto_WP && !settings_.WP_Mode) Start(timers_.interval, kIntervalTickMs);
}

bool ChangeScheduler::DesktopWindowPresent() {
    for (const char* windowClass : kDesktopWindowClasses) {
        if (!services_.windows.TopLevelWindowExists(windowClass)) continue;
        intervalCount_ = 0;
        return true;
    }
    return false;
}

bool ChangeScheduler::QuietWanted() {
    if (settings_.BatteryHold && services_.power.Mains() == MainsLine::Offline) return true;
    return settings_.FullScreenHold &&
           FullScreenProgramInFront(services_.windows.Foreground(), services_.windows.NotificationState());
}

void ChangeScheduler::ToggleWatchedPort(size_t row) {
    if (row < portChecks_.size()) portChecks_[row] = !portChecks_[row];
}

bool ChangeScheduler::WatchedPortBusy() {
    return vek::WatchedPortBusy(settings_.CP_Check, portChecks_, services_.ports);
}

void ChangeScheduler::Timer2Timer() {
    if (guard_.InProgress()) return;
    // A busy port skips the tick without touching the count.
    if (WatchedPortBusy()) return;
    ++intervalCount_;
    if (DesktopWindowPresent()) return;
    if (QuietWanted()) {
        intervalCount_ = 0;
        return;
    }
    if (intervalCount_ < IntervalTicks(settings_.WP_C_TM)) return;
    // Counted afresh before the change, so a change that fails or throws waits a whole interval.
    intervalCount_ = 0;
    guard_.Run(change_);
}

void ChangeScheduler::Timer3Timer() {
    LocalTime now = services_.clock.Now();
    // Holds in the first half of a minute (and its very last half second).
    if (RoundedSecondsOfDay(now) - 60 * RoundedMinutesOfDay(now) < 0) return;
    Start(timers_.setTime, kSetTimeTickMs);
    timers_.align.Kill();
}

void ChangeScheduler::Timer4Timer() {
    LocalTime now = services_.clock.Now();
    // Each tick aims the next at the first half of the following minute: late timer messages would
    // otherwise push the ticks past the middle of a minute, whose set time would then be missed.
    timers_.setTime.Set(DelayToNextMinuteCheck(now, RoundedMinutesOfDay(now)));
    const int minute = MinuteOfDay(now);
    if (minute != settings_.Time_1 && minute != settings_.Time_2) return;
    if (QuietWanted()) return;
    guard_.Run(change_);
}

}  // namespace vek
