/*
 * Turns the first command-line argument into the start mode; no argument, or one that matches no
 * switch, gives None, the start with the splash.
 */
#include "shell/start_switch.h"

namespace vek {

StartSwitch ParseStartSwitch(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return StartSwitch::None;
    const std::string& first = arguments.front();
    if (first == "/n" || first == "/N") return StartSwitch::NoSplash;
    if (first == "/m" || first == "/M") return StartSwitch::Hidden;
    if (first == "/q" || first == "/Q") return StartSwitch::QuickChange;
    return StartSwitch::None;
}

}  // namespace vek
