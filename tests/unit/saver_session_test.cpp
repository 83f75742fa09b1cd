/*
 * Drives SaverSession through a recording window and checks when it ends. In full screen a key or
 * a real cursor move leads to a password check if one is required, and the answer decides between
 * closing and carrying on; a preview ignores both and ends on RequestEnd. The session calls back
 * into the window, whose event list shows the order of those calls. Started comes before any
 * input.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "saver/saver_session.h"
#include "support/fakes.h"

namespace vek {
namespace {

class FakeSaverWindow : public SaverWindowHost {
public:
    ScreenPoint CursorPosition() override { return cursor; }
    void ShowCursor(bool shown) override { events.push_back(shown ? "show cursor" : "hide cursor"); }
    bool PasswordRequired() override { return passwordRequired; }
    // Runs duringDialog before taking an answer, so a test can send input while the check is still
    // open. With no queued answer the password is refused.
    PasswordAnswer VerifyPassword() override {
        events.push_back("verify");
        if (duringDialog) duringDialog();
        PasswordAnswer answer = answers.empty() ? PasswordAnswer::Refused : answers.front();
        if (!answers.empty()) answers.pop_front();
        return answer;
    }
    void CloseWindow() override { events.push_back("close"); }

    ScreenPoint cursor{400, 300};
    bool passwordRequired = false;
    std::deque<PasswordAnswer> answers;
    std::function<void()> duringDialog;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST(SaverSession, FullScreenEndsOnlyWhenTheCursorReallyMoves) {
    FakeSaverWindow window;
    SaverSession session(true, window);
    session.Started();
    session.MouseMoved({400, 300});  // the move the system sends when the window appears
    session.MouseMoved({400, 300});
    EXPECT_FALSE(session.Ended());
    // One pixel away from the starting 400,300 is enough.
    session.MouseMoved({401, 300});
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(window.events, (Events{"hide cursor", "show cursor", "close"}));
    // Input after the end is ignored: the cursor is not shown again and the window is not closed
    // twice.
    session.KeyPressed();
    EXPECT_EQ(window.events.size(), 3u);
}

TEST(SaverSession, AKeyEndsTheFullScreenRunButNothingEndsThePreview) {
    FakeSaverWindow window;
    SaverSession fullScreen(true, window);
    fullScreen.Started();
    fullScreen.KeyPressed();
    EXPECT_TRUE(fullScreen.Ended());

    FakeSaverWindow host;
    SaverSession preview(false, host);
    preview.Started();
    preview.KeyPressed();
    preview.MouseMoved({0, 0});
    EXPECT_FALSE(preview.Ended());
    preview.RequestEnd();
    EXPECT_TRUE(preview.Ended());
    // The preview leaves the cursor alone, so closing is the sole event.
    EXPECT_EQ(host.events, Events{"close"});
}

TEST(SaverSession, ARefusedPasswordKeepsRunningAndForgetsTheMoveTheDialogCaused) {
    FakeSaverWindow window;
    window.passwordRequired = true;
    SaverSession session(true, window);
    session.Started();
    // A refusal makes the session take the cursor's place anew. The move to 410,300 differs from
    // 400,300 and asks for the password; afterwards 420,310 is the reference, so that position
    // arriving again is no move.
    window.cursor = {420, 310};  // the user moved the mouse, then over the dialog
    session.MouseMoved({410, 300});
    EXPECT_FALSE(session.Ended());
    session.MouseMoved({420, 310});  // sent when the dialog closes under the cursor
    EXPECT_FALSE(session.Ended());
    EXPECT_EQ(window.events, (Events{"hide cursor", "show cursor", "verify", "hide cursor"}));

    window.answers = {PasswordAnswer::Accepted};
    session.KeyPressed();
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(window.events.back(), "close");
}

TEST(SaverSession, NoPasswordLibraryCountsAsNoPassword) {
    FakeSaverWindow window;
    window.passwordRequired = true;
    // NoChecker ends the session just as Accepted does, although a password is required.
    window.answers = {PasswordAnswer::NoChecker};
    SaverSession session(true, window);
    session.Started();
    session.KeyPressed();
    EXPECT_TRUE(session.Ended());
}

TEST(SaverSession, OneCheckAtATimeAndAnEndDuringItWaitsUntilItReturns) {
    FakeSaverWindow window;
    window.passwordRequired = true;
    SaverSession session(true, window);
    session.Started();
    // While the check is open, keys and moves start no second check, RunModal returns false
    // without running its function, and RequestEnd is kept for later. No answer is queued, so the
    // check is refused, yet the session closes because of the kept request and does not hide the
    // cursor again.
    window.duringDialog = [&] {
        session.KeyPressed();
        session.MouseMoved({1, 1});
        EXPECT_FALSE(session.RunModal([&] { window.events.push_back("second modal"); }));
        session.RequestEnd();
        EXPECT_FALSE(session.Ended());
        EXPECT_EQ(window.events.back(), "verify");
    };
    session.KeyPressed();
    EXPECT_TRUE(session.Ended());
    EXPECT_EQ(window.events, (Events{"hide cursor", "show cursor", "verify", "close"}));
}

// Text that is no integer, such as an empty value or yes, counts as not required, just like a
// missing value.
TEST(SaverSession, ThePasswordSettingIsAnIntegerOtherThanZero) {
    struct Case {
        std::optional<std::string> value;
        bool required;
    } cases[] = {{std::nullopt, false}, {"0", false}, {"1", true}, {"7", true}, {"", false}, {"yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("(missing)"));
        test::FakeDesktopRegistry registry;
        if (c.value) registry.values["ScreenSaveUsePassword"] = *c.value;
        EXPECT_EQ(ScreenSaverPasswordRequired(registry), c.required);
    }
}

}  // namespace
}  // namespace vek
