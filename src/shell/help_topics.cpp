/*
 * Maps windows, pages and help contexts to a HelpTopic, and a HelpTopic to the name of its page in
 * the help file. Both steps rest on tables indexed by number, so the order of their entries has to
 * match the enum or the page numbers.
 */
#include "shell/help_topics.h"

#include <iterator>

namespace vek {
namespace {

// In the order of HelpTopic.
constexpr const char* kTopicPages[] = {
    "index.htm",           "main_window.htm",       "tray_icon.htm",     "list_wallpaper.htm", "list_weekday.htm",
    "list_music.htm",      "options_wallpaper.htm", "options_saver.htm", "options_common.htm", "options_stop.htm",
    "options_plugins.htm", "preview.htm",           "screen_saver.htm",  "start_switches.htm", "formats.htm",
    "files.htm",           "notices.htm",
};
// Catches a page name missing or left over when the enum changes, but not two names in the wrong
// order.
static_assert(std::size(kTopicPages) == kHelpTopicCount);

constexpr HelpTopic kListPageTopics[] = {HelpTopic::ListWallpaper, HelpTopic::ListWeekday, HelpTopic::ListMusic};
constexpr HelpTopic kOptionsPageTopics[] = {HelpTopic::OptionsWallpaper, HelpTopic::OptionsSaver,
                                            HelpTopic::OptionsCommon, HelpTopic::OptionsStop,
                                            HelpTopic::OptionsPlugins};

}  // namespace

// The topic is the index, with no range check: ListWeekday is 4 and gives "list_weekday.htm".
const char* HelpTopicPage(HelpTopic topic) {
    return kTopicPages[static_cast<int>(topic)];
}

HelpTopic HelpTopicOfContext(int context) {
    switch (context) {
        case kMainHelpContext:
            return HelpTopic::MainWindow;
        case kListWindowHelpContext:
            return HelpTopic::ListWallpaper;
        case kOptionsHelpContext:
            return HelpTopic::OptionsWallpaper;
        case kRegisterWeekListHelpContext:
            return HelpTopic::ListWeekday;
    }
    return HelpTopic::Contents;
}

// The weekday question's context wins over the page in front. Otherwise page 2 gives ListMusic,
// while -1 or 3 falls back to ListWallpaper.
HelpTopic ListWindowHelpTopic(int pageInFront, int helpContext) {
    if (helpContext == kRegisterWeekListHelpContext) return HelpTopic::ListWeekday;
    if (pageInFront < 0 || pageInFront >= static_cast<int>(std::size(kListPageTopics))) return HelpTopic::ListWallpaper;
    return kListPageTopics[pageInFront];
}

// Page 3 gives OptionsStop; a number outside 0 to 4 gives the first page's topic.
HelpTopic OptionsWindowHelpTopic(int pageInFront) {
    if (pageInFront < 0 || pageInFront >= static_cast<int>(std::size(kOptionsPageTopics)))
        return HelpTopic::OptionsWallpaper;
    return kOptionsPageTopics[pageInFront];
}

}  // namespace vek
