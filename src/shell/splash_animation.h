#pragma once
// The splash animation: the still picture for one wait, then the fifteen frames of the strip, one
// wait each. There is no message loop yet, so the canvas repaints at once and the waits sleep.
#include <cstdint>

#include "platform/clock.h"

namespace vek {

inline constexpr int kSplashFrameCount = 15;
inline constexpr int kSplashFrameSize = 32;
inline constexpr uint32_t kSplashFrameWaitMs = 150;

class SplashCanvas {
public:
    virtual ~SplashCanvas() = default;
    // Shows the still picture and repaints the window at once.
    virtual void ShowStill() = 0;
    // Copies frame `index` of the strip into the still picture and repaints it at once.
    virtual void ShowFrame(int index) = 0;
};

void PlaySplashAnimation(SplashCanvas& canvas, Clock& clock);

}  // namespace vek
