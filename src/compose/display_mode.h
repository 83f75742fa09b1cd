#pragma once
// How one candidate is placed on the desktop, stored as one decimal digit at the end of its line.
#include <array>
#include <cstdint>
#include <optional>

namespace vek {

enum class TDisplayMode : uint8_t {
    Centred,      // "中央に１つ"
    Tiled,        // "全体に並べて"
    Stretched,    // "全画面"
    Scaled,       // "全画面（等比率）": fills one screen dimension, keeping proportions
    TopLeft,      // "左上合わせ"
    TopRight,     // "右上合わせ"
    BottomLeft,   // "左下合わせ"
    BottomRight,  // "右下合わせ"
    // The digits 8 and 9, which a hand-edited list may hold: the picture is not drawn, the desktop
    // colour shows alone. No group offers it.
    NoPlacement,
};

// The placements a group offers, Centred to BottomRight.
inline constexpr int kDisplayModeCount = 8;

// The captions of the "表示方法" groups, UTF-8, in mode order: a group's item index is the mode.
extern const std::array<const char*, kDisplayModeCount> kDisplayModeCaptions;

// NoPlacement is written as '8'.
char ModeDigit(TDisplayMode mode);
// The mode a stored line's last digit gives; nullopt for anything but a digit.
std::optional<TDisplayMode> ModeFromDigit(char digit);
// nullopt outside 0 to 7 (a radio group with no item chosen gives -1).
std::optional<TDisplayMode> ModeFromIndex(int index);
// A mode kept as a number (the settings' LastWPS, the desktop's tile value): 0 to 7 are the
// placements, any other number places nothing.
TDisplayMode ModeFromNumber(int number);
int ModeNumber(TDisplayMode mode);

}  // namespace vek
