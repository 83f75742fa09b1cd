/*
 * Works out window and control rectangles one axis at a time, with the same helper for x and y.
 */
#include "shell/window_fit.h"

#include <algorithm>

namespace vek {
namespace {

// One axis of a control: its start and length.
void Follow1(Follow follow, int grown, int& start, int& length) {
    if (follow == Follow::Far) start += grown;
    // Stops at 0: a length of 50 shrunk by 80 gives 0, not -30.
    if (follow == Follow::Both) length = std::max(0, length + grown);
}

// One axis of a window: within [workStart, workStart + workLength).
void Fit1(int workStart, int workLength, bool centre, int& start, int& length) {
    // Shortened first, so that the upper bound of the clamp below is never under workStart. With
    // work from 40, 1000 long, a length of 300 centres at 390, and a start of 900 moves back to
    // 740.
    length = std::min(length, workLength);
    if (centre) start = workStart + (workLength - length) / 2;
    start = std::clamp(start, workStart, workStart + workLength - length);
}

}  // namespace

ControlRect Anchored(const ControlRect& created, Anchor anchor, int grownX, int grownY) {
    ControlRect placed = created;
    Follow1(anchor.x, grownX, placed.x, placed.width);
    Follow1(anchor.y, grownY, placed.y, placed.height);
    return placed;
}

ControlRect FitIntoWorkArea(const ControlRect& window, const ControlRect& work, bool centre) {
    ControlRect fitted = window;
    Fit1(work.x, work.width, centre, fitted.x, fitted.width);
    Fit1(work.y, work.height, centre, fitted.y, fitted.height);
    return fitted;
}

}  // namespace vek
