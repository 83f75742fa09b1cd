#pragma once
// Stand-ins for the scheduler's platform: timers over simulated time, the port probe, the window
// finder.
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/port_probe.h"
#include "platform/power_source.h"
#include "platform/timer.h"
#include "platform/window_finder.h"
#include "support/fakes.h"

namespace vek::test {

// Timers that tick in simulated time. RunFor delivers every due tick in time order and moves the
// clock to it first; a tick handler may itself run the simulation further, as a message box's own
// loop does. Like the platform's, a tick comes no earlier than its period, from when it was set or
// last delivered.
class SimulatedTimers {
public:
    class FakeTimer : public Timer {
    public:
        explicit FakeTimer(SimulatedTimers& owner) : owner_(owner) {}
        void Set(uint32_t milliseconds) override;
        void Kill() override { running_ = false; }
        bool Running() const override { return running_; }
        uint32_t period() const { return period_; }

        std::function<void()> onTick;
        uint32_t lateByMs = 0;  // every tick comes this much after its period

    private:
        friend class SimulatedTimers;
        SimulatedTimers& owner_;
        bool running_ = false;
        uint32_t period_ = 0;
        int64_t due_ = 0;
    };

    explicit SimulatedTimers(FakeClock& clock);
    FakeTimer& NewTimer();

    // Milliseconds since midnight of the first simulated day.
    int64_t Now() const { return now_; }
    void SetTimeOfDay(int hour, int minute, int second, int millisecond = 0);
    // Moves the clock as the user sets it: the time of day jumps, the timers keep their phase.
    void MoveClock(int64_t milliseconds);
    void RunFor(int64_t milliseconds);

private:
    void UpdateClock();
    FakeClock& clock_;
    int64_t now_ = 0;
    int64_t clockMoved_ = 0;  // what the user has added to the time of day
    std::deque<FakeTimer> timers_;
};

class FakePortProbe : public PortProbe {
public:
    bool InUse(const std::string& device) override {
        probed.push_back(device);
        return busy.count(device) > 0;
    }
    std::set<std::string> busy;
    std::vector<std::string> probed;  // every device asked about, in order
};

class FakeWindowFinder : public WindowFinder {
public:
    bool TopLevelWindowExists(const std::string& className) override { return present.count(className) > 0; }
    ForegroundWindow Foreground() override { return foreground; }
    UserNotificationState NotificationState() override { return state; }
    std::set<std::string> present;
    ForegroundWindow foreground;  // nothing in front
    UserNotificationState state = UserNotificationState::AcceptsNotifications;
};

class FakePowerSource : public PowerSource {
public:
    MainsLine Mains() override { return MainsLineFromStatus(acLineStatus); }
    uint8_t acLineStatus = 1;  // the system's byte: on line
};

}  // namespace vek::test
