#pragma once
// What the main window makes of the mouse on its notification-area icon: a short left click steps
// to the next wallpaper, a long press to the previous one, a right click brings the window back.
#include <array>
#include <cstdint>

#include "shell/tray_icon.h"

namespace vek {

// A left release at most this long after its press is a short click.
inline constexpr uint32_t kShortPressMilliseconds = 300;

enum class TrayAction { None, Next, Previous, ShowMainWindow };

class TrayClickTiming {
public:
    // A press of `button` at the tick count `tick` (the second press of a double click included).
    void Press(TrayButton button, uint32_t tick);
    // Each release is timed from its own button's press, across a wrap of the tick count; a left
    // release without a press over the icon does nothing.
    TrayAction Release(TrayButton button, uint32_t tick);

private:
    struct Pressed {
        bool down = false;
        uint32_t tick = 0;
    };
    std::array<Pressed, 3> pressed_{};
};

}  // namespace vek
