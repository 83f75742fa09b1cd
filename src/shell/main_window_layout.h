#pragma once
// Where the main window sits and how its buttons are laid out; the window applies the results.
#include <cstdint>

namespace vek {

struct ControlRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ControlRect&) const = default;
};

// The client area of TMAIN and its four buttons as created: "候補", "Mode", "前", "次".
inline constexpr int kMainClientWidth = 139;
inline constexpr int kMainClientHeight = 41;
inline constexpr ControlRect kBitBtn1{0, 0, 45, 42};
inline constexpr ControlRect kBitBtn2{45, 0, 45, 42};
inline constexpr ControlRect kBitBtn3{90, 0, 50, 21};
inline constexpr ControlRect kBitBtn4{90, 21, 50, 21};

struct MainWindowPlace {
    int left = 0, top = 0;
    uint8_t position = 2;  // the corner in force; a value out of range becomes 2, top right
};

// `position`: 0 top left, 1 bottom left, 2 top right, 3 bottom right; anything else is top right.
MainWindowPlace PlaceMainWindow(uint8_t position, int screenWidth, int screenHeight, int windowWidth, int windowHeight);

// With random order, "次" covers "前" at the full height of "候補"; otherwise it takes the lower half.
ControlRect NextButtonRect(bool randomOrderChosen);

}  // namespace vek
