/*
 * Converts display modes to and from digits and numbers through the enumerators' own values, so
 * stored lines and the caption table both depend on the enum's order.
 */
#include "compose/display_mode.h"

namespace vek {

const std::array<const char*, kDisplayModeCount> kDisplayModeCaptions = {
    "中央に１つ", "全体に並べて", "全画面", "全画面（等比率）", "左上合わせ", "右上合わせ", "左下合わせ", "右下合わせ",
};

char ModeDigit(TDisplayMode mode) {
    return static_cast<char>('0' + ModeNumber(mode));
}

std::optional<TDisplayMode> ModeFromDigit(char digit) {
    if (digit < '0' || digit > '9') return std::nullopt;
    // '9' becomes NoPlacement here, so ModeDigit writes it back as '8'.
    return ModeFromNumber(digit - '0');
}

std::optional<TDisplayMode> ModeFromIndex(int index) {
    if (index < 0 || index >= kDisplayModeCount) return std::nullopt;
    return static_cast<TDisplayMode>(index);
}

TDisplayMode ModeFromNumber(int number) {
    return ModeFromIndex(number).value_or(TDisplayMode::NoPlacement);
}

int ModeNumber(TDisplayMode mode) {
    return static_cast<int>(mode);
}

}  // namespace vek
