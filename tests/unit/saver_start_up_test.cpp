/*
 * Checks how the saver gets from its arguments to the window it runs. ParseSaverCommandLine turns
 * the arguments into a SaverCommand, a mode with an optional window number, and RunSaver carries
 * that out through the SaverStartUp interface and returns the exit code. Parsing does not judge
 * the window: a missing or unusable number is dealt with in RunSaver, which checks a preview's
 * host before it takes the instance marker. The tests replace the system with a class that logs
 * the calls, so both the choice and the order of the steps can be compared.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "saver/saver_command_line.h"
#include "saver/saver_start_up.h"

namespace vek {
namespace {

// The spellings are not symmetric, so comparing without case or treating '-' as '/' throughout
// would break rows here: "/S" starts full screen but "-S" does nothing, and "/a" is accepted but
// "-a" is not. A colon suffix is taken for "/c" alone. A second argument is read as a window just
// for the preview and the password change, and when it is missing the mode still stands with no
// window.
TEST(SaverCommandLine, TheFirstArgumentChoosesTheStartExactly) {
    struct Case {
        std::vector<std::string> arguments;
        SaverMode mode;
        std::optional<uint32_t> window;
    } cases[] = {
        {{}, SaverMode::Settings, std::nullopt},
        {{""}, SaverMode::Settings, std::nullopt},
        {{"/c"}, SaverMode::Settings, std::nullopt},
        {{"-c"}, SaverMode::Settings, std::nullopt},
        {{"/c:1234"}, SaverMode::Settings, std::nullopt},
        {{"/c", "1234"}, SaverMode::Settings, std::nullopt},
        {{"/C"}, SaverMode::Nothing, std::nullopt},
        {{"/s"}, SaverMode::FullScreen, std::nullopt},
        {{"-s"}, SaverMode::FullScreen, std::nullopt},
        {{"/S"}, SaverMode::FullScreen, std::nullopt},
        {{"/s", "x", "y"}, SaverMode::FullScreen, std::nullopt},
        {{"-S"}, SaverMode::Nothing, std::nullopt},
        {{"/s:1"}, SaverMode::Nothing, std::nullopt},
        {{"/p", "1234"}, SaverMode::Preview, 1234},
        {{"-p", "1234", "extra"}, SaverMode::Preview, 1234},
        {{"/P", "1234"}, SaverMode::Nothing, std::nullopt},
        {{"/p"}, SaverMode::Preview, std::nullopt},
        {{"/a", "1234"}, SaverMode::PasswordChange, 1234},
        {{"/a"}, SaverMode::PasswordChange, std::nullopt},
        {{"-a", "1234"}, SaverMode::Nothing, std::nullopt},
        {{"/A", "1234"}, SaverMode::Nothing, std::nullopt},
        {{"x", "/s"}, SaverMode::Nothing, std::nullopt},
    };
    for (const auto& c : cases) {
        // Calling front() on an empty vector is undefined, and the first row has no arguments.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        SaverCommand command = ParseSaverCommandLine(c.arguments);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.window, c.window);
    }
}

// Digits are the only characters accepted, leading zeros included, so signs, blanks and hex give
// no number. 4294967295 is the largest 32-bit value and one more is refused. The twenty nines
// exceed 64 bits as well, so a parser that let a wider integer wrap before checking the range
// could return a wrong window.
TEST(SaverCommandLine, AWindowNumberIsAWholeUnsignedDecimalOf32Bits) {
    struct Case {
        const char* text;
        std::optional<uint32_t> expected;
    } cases[] = {
        {"0", 0},
        {"1234", 1234},
        {"001234", 1234},
        {"4294967295", 4294967295u},
        {"4294967296", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12ab", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseWindowNumber(c.text), c.expected);
    }
}

// Stands in for the system and logs each action as text in the order it happens. The two window
// queries are answered from the sets and leave no entry, so an empty log means that no action was
// taken, not that nothing was asked.
class RecordingStartUp : public SaverStartUp {
public:
    bool IsLiveWindow(uint32_t window) override { return liveWindows.count(window) > 0; }
    bool IsPreviewHost(uint32_t window) override { return previewHosts.count(window) > 0; }
    void ChangePassword(uint32_t owner) override { calls.push_back("password " + std::to_string(owner)); }
    bool AcquireInstanceMarker() override {
        // Logged before the answer is known, so a refused marker still shows as an attempt.
        calls.push_back("marker");
        return !otherRunning;
    }
    void RunSettings() override { calls.push_back("settings"); }
    void RunFullScreen() override { calls.push_back("full screen"); }
    void RunPreview(uint32_t host) override { calls.push_back("preview " + std::to_string(host)); }

    std::set<uint32_t> liveWindows{1234, 10};
    std::set<uint32_t> previewHosts{1234};  // 10 is live but no host, as the desktop is
    bool otherRunning = false;
    std::vector<std::string> calls;
};

// The whole log is compared, so a window opened before the marker fails as much as a missing one.
// SaverMode::Nothing returns 0 too, but does not even try for the marker.
TEST(SaverStartUp, EachModeTakesTheMarkerAndRunsItsWindow) {
    struct Case {
        SaverCommand command;
        std::vector<std::string> calls;
    } cases[] = {
        {{SaverMode::Settings, std::nullopt}, {"marker", "settings"}},
        {{SaverMode::FullScreen, std::nullopt}, {"marker", "full screen"}},
        {{SaverMode::Preview, 1234}, {"marker", "preview 1234"}},
        {{SaverMode::Nothing, std::nullopt}, {}},
    };
    for (const auto& c : cases) {
        RecordingStartUp startUp;
        EXPECT_EQ(RunSaver(c.command, startUp), 0);
        EXPECT_EQ(startUp.calls, c.calls);
    }
}

// A refused marker still gives exit code 0, and the log ends at "marker" because no window
// follows. The password change logs no marker at all: it runs without asking whether another copy
// is there.
TEST(SaverStartUp, AnotherCopyRunningEndsEveryModeButThePasswordChangeSilently) {
    for (SaverCommand command :
         {SaverCommand{SaverMode::Settings, std::nullopt}, SaverCommand{SaverMode::FullScreen, std::nullopt},
          SaverCommand{SaverMode::Preview, 1234}}) {
        RecordingStartUp startUp;
        startUp.otherRunning = true;
        EXPECT_EQ(RunSaver(command, startUp), 0);
        EXPECT_EQ(startUp.calls, std::vector<std::string>{"marker"});
    }
    RecordingStartUp startUp;
    startUp.otherRunning = true;
    EXPECT_EQ(RunSaver({SaverMode::PasswordChange, 1234}, startUp), 0);
    EXPECT_EQ(startUp.calls, std::vector<std::string>{"password 1234"});
}

// The four windows fail for different reasons: no number given, 0, 999 which is not live, and 10
// which is live but no preview host. The last one shows that being live is not enough. The empty
// log proves that the marker was not touched before the error.
TEST(SaverStartUp, APreviewWithoutAHostEndsWithAnErrorBeforeTheMarker) {
    for (std::optional<uint32_t> window : {std::optional<uint32_t>{}, std::optional<uint32_t>{0u},
                                           std::optional<uint32_t>{999u}, std::optional<uint32_t>{10u}}) {
        RecordingStartUp startUp;
        EXPECT_EQ(RunSaver({SaverMode::Preview, window}, startUp), kExitBadWindow);
        EXPECT_TRUE(startUp.calls.empty());
    }
}

// A number that names no live window is replaced by owner 0 and the dialog still runs, so 999 and
// 0 both log "password 0". Having no number at all is different: it ends with kExitBadWindow and
// no dialog.
TEST(SaverStartUp, ThePasswordChangeOwnerIsNoneUnlessItIsALiveWindow) {
    RecordingStartUp startUp;
    EXPECT_EQ(RunSaver({SaverMode::PasswordChange, 999}, startUp), 0);
    EXPECT_EQ(RunSaver({SaverMode::PasswordChange, 0}, startUp), 0);
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(startUp.calls, (std::vector<std::string>{"password 0", "password 0"}));

    RecordingStartUp notANumber;
    EXPECT_EQ(RunSaver({SaverMode::PasswordChange, std::nullopt}, notANumber), kExitBadWindow);
    EXPECT_TRUE(notANumber.calls.empty());
}

}  // namespace
}  // namespace vek
