#pragma once
// How a window fits the screen: a resizable window's controls follow the edges they are anchored to,
// and every window opens inside the work area of its monitor, never larger than it.
#include "shell/main_window_layout.h"

namespace vek {

// Which edges of the window a control's edges follow along one axis: the near one (left, top), the far
// one (right, bottom: the control moves), or both (the control grows and shrinks).
enum class Follow { Near, Far, Both };
struct Anchor {
    Follow x = Follow::Near, y = Follow::Near;
};

// A control laid out as created, moved or sized by how much the window's client area has grown
// (negative: shrunk) since.
ControlRect Anchored(const ControlRect& created, Anchor anchor, int grownX, int grownY);

// The window's outer rectangle inside `work`: made no larger than it, moved in where it sticks out,
// and centred in it when `centre` is set.
ControlRect FitIntoWorkArea(const ControlRect& window, const ControlRect& work, bool centre);

}  // namespace vek
