#pragma once
// The automatic wallpaper change: an interval tick that counts towards the next change (held back by
// busy ports, by the other program's desktop window and, as the user chooses, by a full-screen
// program in front or by running on battery), and the set-time check, aligned to the first half of
// each minute. The three timers belong to the options window; their ticks come here.
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/port_probe.h"
#include "platform/power_source.h"
#include "platform/timer.h"
#include "platform/window_finder.h"
#include "scheduling/change_guard.h"
#include "scheduling/full_screen.h"
#include "scheduling/port_monitor.h"
#include "settings/settings.h"

namespace vek {

// Top-level windows that hold interval changes back while they exist: another program's desktop
// window, and a screen saver's full-screen window (this system's saver among them), in front of the
// desktop while it runs, where a change would only open the changer's boxes over it.
inline constexpr const char* kDesktopWindowClasses[] = {"TDesktopWindow", kScreenSaverClass};
inline constexpr uint32_t kIntervalTickMs = 10000;  // Timer2
inline constexpr uint32_t kAlignTickMs = 1000;      // Timer3
inline constexpr uint32_t kSetTimeTickMs = 60000;   // Timer4

// The time of day in whole seconds or minutes after midnight, rounded to the nearest (halves up).
int RoundedSecondsOfDay(const LocalTime& time);
int RoundedMinutesOfDay(const LocalTime& time);
// The minute of the day that the set times are compared with: the rounded minute, in which the day's
// last half minute is already 00:00.
int MinuteOfDay(const LocalTime& time);

// Interval ticks from one change at an interval to the next: WP_C_TM div 10, at least one.
int IntervalTicks(int wpCTm);

// Milliseconds from `time`, whose rounded minute is `minute`, to the middle of the first half of the
// minute after it, where the next set-time tick belongs.
uint32_t DelayToNextMinuteCheck(const LocalTime& time, int minute);

struct SchedulerTimers {
    Timer& interval;  // Timer2
    Timer& align;     // Timer3
    Timer& setTime;   // Timer4
};

struct SchedulerServices {
    Clock& clock;
    WindowFinder& windows;
    PortProbe& ports;
    PowerSource& power;
};

class ChangeScheduler {
public:
    // `change` selects the next candidate and applies it; the scheduler runs it under `guard`, which
    // every other change of the program shares. It reads the settings and the port list's check
    // marks at each tick, so both may change while it runs. The marks start from PortSelect.
    ChangeScheduler(const TSettings& settings,
                    SchedulerTimers timers,
                    SchedulerServices services,
                    ChangeGuard& guard,
                    std::function<void()> change);

    // Starts the timers the settings ask for and stops the others. Called whenever the main window
    // shows and the options window closes; a timer already running keeps its phase.
    void ArmScheduler();
    void PauseIntervalTimer();
    // Starts the interval timer when automatic change at an interval is on.
    void ResumeIntervalTimer();
    // True when the other program's desktop window exists; the interval count then starts afresh.
    bool DesktopWindowPresent();
    // The user asks for quiet now: a full-screen program is in front with FullScreenHold on, or the
    // mains is off line with BatteryHold on. Interval changes then wait as for the desktop window,
    // and a set time that falls meanwhile is let go.
    bool QuietWanted();

    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();

    // The check marks of the options window's port list: the ports whose use holds changes back while
    // CP_Check is on. The window's clicks set them at once, also when it is cancelled.
    const PortChecks& WatchedPorts() const { return portChecks_; }
    void SetWatchedPorts(const PortChecks& checks) { portChecks_ = checks; }
    // Turns the mark of `row` over; a row past the list is ignored.
    void ToggleWatchedPort(size_t row);
    // CP_Check is on and a marked port is in use.
    bool WatchedPortBusy();

    int IntervalCount() const { return intervalCount_; }
    void ResetIntervalCount() { intervalCount_ = 0; }

private:
    static void Start(Timer& timer, uint32_t milliseconds);

    const TSettings& settings_;
    PortChecks portChecks_;
    SchedulerTimers timers_;
    SchedulerServices services_;
    ChangeGuard& guard_;
    std::function<void()> change_;
    int intervalCount_ = 0;
};

}  // namespace vek
