#pragma once
// The changer's command line: only the first argument counts, compared exactly and case-sensitively.
#include <string>
#include <vector>

namespace vek {

enum class StartSwitch {
    None,         // no switch: splash, then the main window
    NoSplash,     // "/n", "/N": the main window without the splash
    Hidden,       // "/m", "/M": hidden, only the notification-area icon
    QuickChange,  // "/q", "/Q": change the wallpaper once at the first idle moment, then quit
};

// `arguments` excludes the program's own name.
StartSwitch ParseStartSwitch(const std::vector<std::string>& arguments);

inline bool ShowsSplash(StartSwitch s) {
    return s == StartSwitch::None;
}
// A start that would show the main window, made while another changer runs, brings that one's main
// window forward in its place; the hidden start and the one-shot change end without a word.
inline bool BringsRunningChangerForward(StartSwitch s) {
    return s == StartSwitch::None || s == StartSwitch::NoSplash;
}
inline bool StartsHidden(StartSwitch s) {
    return s == StartSwitch::Hidden || s == StartSwitch::QuickChange;
}

}  // namespace vek
