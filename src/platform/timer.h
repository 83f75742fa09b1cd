#pragma once
// One timer of a window; its ticks arrive as the window's messages and go to the timer's owner.
#include <cstdint>

namespace vek {

class Timer {
public:
    virtual ~Timer() = default;
    // Ticks every `milliseconds` from now on, replacing any earlier period and phase.
    virtual void Set(uint32_t milliseconds) = 0;
    // No tick is delivered after this, also none that was already queued.
    virtual void Kill() = 0;
    virtual bool Running() const = 0;
};

}  // namespace vek
