/*
 * Computes window and button positions from sizes alone, without touching a window.
 */
#include "shell/main_window_layout.h"

namespace vek {

MainWindowPlace PlaceMainWindow(uint8_t position,
                                int screenWidth,
                                int screenHeight,
                                int windowWidth,
                                int windowHeight) {
    // The offsets that put the window's far edges on the screen's edges.
    const int right = screenWidth - windowWidth;
    const int bottom = screenHeight - windowHeight;
    switch (position) {
        case 0:
            return {0, 0, 0};
        case 1:
            return {0, bottom, 1};
        case 3:
            return {right, bottom, 3};
        default:
            return {right, 0, 2};
    }
}

ControlRect NextButtonRect(bool randomOrderChosen) {
    if (randomOrderChosen) return {kBitBtn4.x, 0, kBitBtn4.width, kBitBtn1.height};
    // With a height of 42 this gives y 21 and height 21; an odd height would leave one row
    // uncovered.
    return {kBitBtn4.x, kBitBtn1.height / 2, kBitBtn4.width, kBitBtn1.height / 2};
}

}  // namespace vek
