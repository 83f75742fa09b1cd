/*
 * Plays the splash on the calling thread, blocking it for sixteen waits of 150 ms, about 2.4
 * seconds.
 */
#include "shell/splash_animation.h"

namespace vek {

void PlaySplashAnimation(SplashCanvas& canvas, Clock& clock) {
    canvas.ShowStill();
    clock.Sleep(kSplashFrameWaitMs);
    for (int k = 0; k < kSplashFrameCount; ++k) {
        canvas.ShowFrame(k);
        clock.Sleep(kSplashFrameWaitMs);
    }
}

}  // namespace vek
