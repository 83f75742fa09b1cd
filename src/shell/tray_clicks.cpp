/*
 * Tells a short left click from a long press by remembering, per button, the tick of its last
 * press and comparing it with the tick of the release.
 */
#include "shell/tray_clicks.h"

namespace vek {

void TrayClickTiming::Press(TrayButton button, uint32_t tick) {
    pressed_[static_cast<size_t>(button)] = {true, tick};
}

// With a press at 0xFFFFFFF0 and a release at 0x10 the difference is 32, so Next; 300 still gives
// Next, 301 gives Previous.
TrayAction TrayClickTiming::Release(TrayButton button, uint32_t tick) {
    Pressed& pressed = pressed_[static_cast<size_t>(button)];
    bool wasDown = pressed.down;
    // Cleared so that one press answers for one release only.
    pressed.down = false;
    switch (button) {
        case TrayButton::Right:
            return TrayAction::ShowMainWindow;
        case TrayButton::Middle:
            return TrayAction::None;
        case TrayButton::Left:
            if (!wasDown) return TrayAction::None;
            // Unsigned subtraction is the difference across the wrap of the 32-bit tick count.
            return tick - pressed.tick <= kShortPressMilliseconds ? TrayAction::Next : TrayAction::Previous;
    }
    return TrayAction::None;
}

}  // namespace vek
