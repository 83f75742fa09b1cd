#pragma once
// What the desktop shows when there are several monitors. One monitor shows its one picture whatever
// is chosen. Stored as a number in the changer's section, which the screen saver reads too.
namespace vek {

enum class MonitorChoice {
    EachOwn,  // "各モニターに別の壁紙": the primary the current entry, the others those that follow it
    Same,     // "同じ壁紙": every monitor the current entry, each in its own layout
    Span,     // "全モニターにまたがる": the current entry across the whole desktop, as if one screen
};

inline constexpr int kMonitorChoiceCount = 3;

// A stored number outside the choices gives the default, each monitor its own picture.
inline MonitorChoice MonitorChoiceFromNumber(int number) {
    return number >= 0 && number < kMonitorChoiceCount ? static_cast<MonitorChoice>(number) : MonitorChoice::EachOwn;
}

inline int MonitorChoiceNumber(MonitorChoice choice) {
    return static_cast<int>(choice);
}

}  // namespace vek
