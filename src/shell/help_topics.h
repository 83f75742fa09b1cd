#pragma once
// The topics of the changer's help file, a compiled HTML Help file beside the program: which page each
// window, page and box opens.
#include "candidates/list_operations.h"

namespace vek {

enum class HelpTopic {
    Contents,
    MainWindow,
    TrayIcon,
    ListWallpaper,
    ListWeekday,
    ListMusic,
    OptionsWallpaper,
    OptionsSaver,
    OptionsCommon,
    OptionsStop,
    OptionsPlugins,
    Preview,
    ScreenSaver,
    StartSwitches,
    Formats,
    Files,
    Notices,
};

inline constexpr int kHelpTopicCount = static_cast<int>(HelpTopic::Notices) + 1;

// The topic's page inside the help file ("main_window.htm").
const char* HelpTopicPage(HelpTopic topic);

// The window help contexts of the changer: the main window's, the list window's, the options window's,
// the weekday list question's. Any other context opens the contents.
inline constexpr int kMainHelpContext = 3;
inline constexpr int kOptionsHelpContext = 8;
HelpTopic HelpTopicOfContext(int context);

// F1 in the list window: the page in front (0 to 2), or the weekday list's topic while the question
// about it (its help context) was the last thing asked.
HelpTopic ListWindowHelpTopic(int pageInFront, int helpContext);
// F1 in the options window: the page in front (0 to 4).
HelpTopic OptionsWindowHelpTopic(int pageInFront);

}  // namespace vek
