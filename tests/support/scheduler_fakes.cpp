/*
 * Drives timers from a simulated millisecond count and derives the FakeClock's fields from it.
 * RunFor repeatedly picks the earliest due timer, advances the time to it and calls its handler.
 * Each change of time must be followed by UpdateClock, or the clock shows the old time.
 */
#include "support/scheduler_fakes.h"

namespace vek::test {

constexpr int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

void SimulatedTimers::FakeTimer::Set(uint32_t milliseconds) {
    running_ = true;
    period_ = milliseconds;
    due_ = owner_.now_ + milliseconds + lateByMs;
}

SimulatedTimers::SimulatedTimers(FakeClock& clock) : clock_(clock) {
    UpdateClock();
}

SimulatedTimers::FakeTimer& SimulatedTimers::NewTimer() {
    // A deque keeps earlier elements in place when it grows, so references handed out before stay
    // valid.
    return timers_.emplace_back(*this);
}

void SimulatedTimers::SetTimeOfDay(int hour, int minute, int second, int millisecond) {
    now_ = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    UpdateClock();
}

void SimulatedTimers::MoveClock(int64_t milliseconds) {
    clockMoved_ += milliseconds;
    UpdateClock();
}

void SimulatedTimers::RunFor(int64_t milliseconds) {
    const int64_t end = now_ + milliseconds;
    for (;;) {
        FakeTimer* next = nullptr;
        for (FakeTimer& timer : timers_) {
            // When two timers are due together, the one created first goes first.
            if (timer.running_ && timer.due_ <= end && (!next || timer.due_ < next->due_)) next = &timer;
        }
        if (!next) break;
        now_ = next->due_;
        UpdateClock();
        // The next tick is set before the handler runs, so the handler can call Set, Kill or
        // RunFor and have its effect last.
        next->due_ = now_ + next->period_ + next->lateByMs;
        if (next->onTick) next->onTick();
    }
    // A handler's own RunFor may have passed the end already; time must not go back.
    if (now_ < end) {
        now_ = end;
        UpdateClock();
    }
}

void SimulatedTimers::UpdateClock() {
    const int64_t wall = now_ + clockMoved_;
    int64_t day = wall / kMsPerDay;
    int64_t ms = wall % kMsPerDay;
    clock_.now.day = 20 + static_cast<int>(day);
    clock_.now.weekday = static_cast<int>(day % 7);
    clock_.now.hour = static_cast<int>(ms / 3600000);
    clock_.now.minute = static_cast<int>(ms / 60000 % 60);
    clock_.now.second = static_cast<int>(ms / 1000 % 60);
    clock_.now.millisecond = static_cast<int>(ms % 1000);
    // Ticks leave out clockMoved_, so moving the wall clock does not disturb measured intervals.
    clock_.ticks = static_cast<uint32_t>(now_);
}

}  // namespace vek::test
