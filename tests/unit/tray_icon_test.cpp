/*
 * Checks the notification-area icon: its identifier, its properties, how shell messages become
 * events, and two helpers that cut the tip and time the clicks. TrayIcon objects enrol with a
 * TrayIconRegistry, which talks to the shell through NotificationArea, here a fake that keeps the
 * shown ids and logs the calls. Messages go in through the registry's Notify and reach the icon's
 * handlers. A single click is held back until ClickWaitElapsed, which the tests call themselves,
 * so no real time passes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/errors.h"
#include "shell/tray_clicks.h"
#include "shell/tray_icon.h"

namespace vek {
namespace {

// The shell's notification area as a list of the icons it shows, with its pending click waits.
class FakeNotificationArea : public NotificationArea {
public:
    // Refuses when the shell is down or the id is already shown. The call is logged before that
    // check, so refused attempts appear in calls too, while last changes only on success.
    bool Add(const NotifyIconData& data) override {
        calls.push_back("add " + std::to_string(data.id));
        if (!shellUp || shown.count(data.id)) return false;
        shown.insert(data.id);
        last = data;
        return true;
    }
    // Fails for an id that is not shown, so a change sent before the icon was added would be
    // logged but have no effect.
    bool Modify(const NotifyIconData& data) override {
        calls.push_back("modify " + std::to_string(data.id));
        if (!shellUp || !shown.count(data.id)) return false;
        last = data;
        return true;
    }
    void Delete(int id) override {
        calls.push_back("delete " + std::to_string(id));
        shown.erase(id);
    }
    uint32_t DoubleClickTime() override { return 500; }
    // Only notes the wait. No timer runs, so a test ends the wait by calling ClickWaitElapsed on
    // the registry.
    void StartClickWait(int id, uint32_t milliseconds) override {
        waits.insert(id);
        waitLength = milliseconds;
    }
    void CancelClickWait(int id) override { waits.erase(id); }

    // False stands for a shell without a notification area. Clearing shown while this is true
    // imitates a new shell that has lost the icons.
    bool shellUp = true;
    std::set<int> shown;
    std::set<int> waits;
    uint32_t waitLength = 0;
    NotifyIconData last;
    std::vector<std::string> calls;
};

constexpr IconHandle kPicture = 0x1234;
constexpr IconHandle kOtherPicture = 0x5678;

struct TrayFixture : ::testing::Test {
    FakeNotificationArea area;
    // Declared after area because it is built over it; it is also destroyed first.
    TrayIconRegistry registry{area};

    // The picture has to be set first, as making an icon visible without one does nothing.
    std::unique_ptr<TrayIcon> ShownIcon() {
        auto icon = std::make_unique<TrayIcon>(registry);
        icon->SetIcon(kPicture);
        icon->SetVisible(true);
        return icon;
    }
};

using TrayIdentifiers = TrayFixture;

// A new id follows the last live component and does not fill gaps: with 1 and 3 left, the next is
// 4, not 2. The limit of 100 counts live components, and the next one throws from its constructor.
TEST_F(TrayIdentifiers, FollowTheLastLiveComponentAndStopAtOneHundred) {
    auto first = std::make_unique<TrayIcon>(registry);
    auto second = std::make_unique<TrayIcon>(registry);
    auto third = std::make_unique<TrayIcon>(registry);
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(third->Id(), 3);
    second.reset();
    // This temporary is gone at the end of the statement. first and third remain, so 98 more make
    // 100.
    EXPECT_EQ(TrayIcon(registry).Id(), 4);

    std::vector<std::unique_ptr<TrayIcon>> many;
    while (many.size() < 98) many.push_back(std::make_unique<TrayIcon>(registry));  // 100 live
    try {
        TrayIcon oneTooMany(registry);
        FAIL() << "a 101st component was created";
    } catch (const VekError& e) {
        EXPECT_STREQ(e.what(), kTrayIconError);
    }
    many.clear();
    first.reset();
    third.reset();
    // With no component left, numbering starts again at 1.
    EXPECT_EQ(TrayIcon(registry).Id(), 1);
}

using TrayProperties = TrayFixture;

TEST_F(TrayProperties, DefaultsAndTheAnimateRateFloor) {
    TrayIcon icon(registry);
    EXPECT_EQ(icon.TipHelp(), "TipHelp");
    EXPECT_TRUE(icon.AutoPopup());
    EXPECT_TRUE(icon.Enabled());
    EXPECT_FALSE(icon.Visible());
    EXPECT_EQ(icon.AnimateRate(), 500);
    // Rates below 100 are raised to 100 and not rejected; 100 and above are kept as given.
    for (auto [given, kept] : {std::pair{50, 100}, {99, 100}, {100, 100}, {750, 750}}) {
        icon.SetAnimateRate(given);
        EXPECT_EQ(icon.AnimateRate(), kept) << given;
    }
}

TEST_F(TrayProperties, VisibleNeedsAPictureAndActsAtOnce) {
    TrayIcon icon(registry);
    icon.SetVisible(true);
    EXPECT_FALSE(icon.Visible());
    EXPECT_TRUE(area.calls.empty());

    // The earlier request to be visible was dropped, not remembered: setting a picture now adds
    // nothing until SetVisible is called again.
    icon.SetIcon(kPicture);
    icon.SetTipHelp("Vekﾁｪﾝｼﾞｬｰ");
    EXPECT_TRUE(area.calls.empty()) << "nothing is in the area yet";
    icon.SetVisible(true);
    EXPECT_TRUE(icon.InTray());
    EXPECT_EQ(area.last.icon, kPicture);
    EXPECT_EQ(area.last.tip, "Vekﾁｪﾝｼﾞｬｰ");

    icon.SetTipHelp(std::string(70, 'x'));
    EXPECT_EQ(area.last.tip, std::string(62, 'x'));
    icon.SetTipHelp(std::string(64, 'x'));  // the same 62 characters: no change for the shell
    icon.SetIcon(kOtherPicture);
    EXPECT_EQ(area.last.icon, kOtherPicture);
    // One add, one modify for the long tip and one for the second picture. Refused calls would be
    // listed as well, so nothing else was even tried.
    EXPECT_EQ(area.calls, (std::vector<std::string>{"add 1", "modify 1", "modify 1"}));

    icon.SetIcon(0);  // no picture: the icon leaves the area
    EXPECT_FALSE(icon.Visible());
    EXPECT_FALSE(icon.InTray());
    EXPECT_TRUE(area.shown.empty());
}

// Visible is what the owner wants and InTray what the shell has accepted. A refused add throws but
// leaves Visible true, and that lets a later ShellRestarted add the icon without being asked
// again.
TEST_F(TrayProperties, RefusedAddSaysSoAndTheIconComesWithTheShell) {
    area.shellUp = false;
    TrayIcon icon(registry);
    icon.SetIcon(kPicture);
    try {
        icon.SetVisible(true);
        FAIL() << "the refused icon was not reported";
    } catch (const VekError& e) {
        EXPECT_STREQ(e.what(), kTrayIconError);
    }
    EXPECT_FALSE(icon.InTray());
    EXPECT_TRUE(icon.Visible());
    bool told = false;
    // Reads InTray from inside the callback, so told becomes true only if the icon is added before
    // its owner hears of the restart.
    icon.OnShellRestarted = [&] { told = icon.InTray(); };

    registry.ShellRestarted();  // still no notification area: quietly not there, and the owner is told
    EXPECT_FALSE(icon.InTray());
    area.shellUp = true;
    registry.ShellRestarted();
    EXPECT_TRUE(icon.InTray());
    EXPECT_TRUE(told);
}

TEST_F(TrayProperties, ARestartedShellGetsEveryVisibleIconBackAndAnIconAlreadyThereCounts) {
    auto shown = ShownIcon();
    TrayIcon hidden(registry);
    hidden.SetIcon(kPicture);
    // The fake's Add returns false for an id it already shows, and InTray must come out true all
    // the same.
    registry.ShellRestarted();  // the shell kept the icon (a stray broadcast): "already there" is success
    EXPECT_TRUE(shown->InTray());
    area.shown.clear();  // a real restart: the new shell shows nothing
    registry.ShellRestarted();
    EXPECT_TRUE(shown->InTray());
    EXPECT_EQ(area.shown, std::set<int>{shown->Id()});
    // It has a picture but was never made visible, so a restart must not bring it in.
    EXPECT_FALSE(hidden.InTray());
}

using TrayNotifications = TrayFixture;

// Events read kind, button, shift state and position: "down1/2@790,590" is the right button with
// shift value 2. Left, right and middle give 1, 2 and 4 on the press and on the release alike.
TEST_F(TrayNotifications, MouseEventsReportTheirButtonAndOnlyKnownEnabledIconsHearThem) {
    auto icon = ShownIcon();
    std::vector<std::string> events;
    auto record = [&](const char* kind) {
        // kind is captured by value because it is a parameter of record, which has returned long
        // before the handler runs.
        return [&events, kind](TrayButton button, unsigned shift, TrayPoint at) {
            events.push_back(std::string(kind) + std::to_string(static_cast<int>(button)) + "/" +
                             std::to_string(shift) + "@" + std::to_string(at.x) + "," + std::to_string(at.y));
        };
    };
    icon->OnMouseDown = record("down");
    icon->OnMouseUp = record("up");
    icon->OnMouseMove = [&](unsigned shift, TrayPoint) { events.push_back("move/" + std::to_string(shift)); };
    TrayPoint at{790, 590};
    // Eight messages give seven events, as Other reports nothing.
    for (TrayMessage m : {TrayMessage::MouseMove, TrayMessage::LeftDown, TrayMessage::LeftUp, TrayMessage::RightDown,
                          TrayMessage::RightUp, TrayMessage::MiddleDown, TrayMessage::MiddleUp, TrayMessage::Other}) {
        registry.Notify(icon->Id(), m, at);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"move/0", "down0/1@790,590", "up0/1@790,590", "down1/2@790,590",
                                                "up1/2@790,590", "down2/4@790,590", "up2/4@790,590"}));
    events.clear();
    registry.Notify(icon->Id() + 1, TrayMessage::LeftDown, at);
    icon->SetEnabled(false);
    registry.Notify(icon->Id(), TrayMessage::LeftDown, at);
    EXPECT_TRUE(events.empty());
    // Neither the message for an unknown id nor the one to a disabled icon clears the current
    // icon.
    EXPECT_EQ(registry.CurrentIcon(), icon.get());
}

// A left release only starts a wait, because a double click may still follow. The click is
// reported when the wait has elapsed, and a double click arriving earlier cancels it.
TEST_F(TrayNotifications, SingleClickAfterTheWaitDoubleClickAlone) {
    auto icon = ShownIcon();
    int clicks = 0, doubleClicks = 0;
    icon->OnClick = [&] { ++clicks; };
    icon->OnDblClick = [&] { ++doubleClicks; };
    const int id = icon->Id();

    registry.Notify(id, TrayMessage::LeftDown, {});
    registry.Notify(id, TrayMessage::LeftUp, {});
    EXPECT_EQ(clicks, 0) << "reported only after the double-click time";
    // The double-click time of 500 ms plus a margin of 50.
    EXPECT_EQ(area.waitLength, 550u);
    registry.ClickWaitElapsed(id);
    // The first call used up the pending click, so a second one reports nothing.
    registry.ClickWaitElapsed(id);
    EXPECT_EQ(clicks, 1);

    registry.Notify(id, TrayMessage::LeftDown, {});
    registry.Notify(id, TrayMessage::LeftUp, {});
    registry.Notify(id, TrayMessage::LeftDoubleClick, {});
    // The release that ends a double click looks like any other. If it started a new wait, a
    // single click would follow the double one.
    registry.Notify(id, TrayMessage::LeftUp, {});
    EXPECT_TRUE(area.waits.empty());
    registry.ClickWaitElapsed(id);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);

    // With OnMouseUp set, a left release is that event and never a click.
    icon->OnMouseUp = [](TrayButton, unsigned, TrayPoint) {};
    registry.Notify(id, TrayMessage::LeftDown, {});
    registry.Notify(id, TrayMessage::LeftUp, {});
    registry.ClickWaitElapsed(id);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TrayNotifications, APendingClickDiesWithItsComponentOrWhenDisabled) {
    int clicks = 0;
    auto icon = ShownIcon();
    icon->OnClick = [&] { ++clicks; };
    // Copied because it is needed after the icon has been destroyed.
    const int id = icon->Id();
    registry.Notify(id, TrayMessage::LeftUp, {});
    // Disabling drops the pending click and cancels its wait, so enabling the icon again does not
    // replay it.
    icon->SetEnabled(false);
    EXPECT_FALSE(icon->PendingClick());
    EXPECT_TRUE(area.waits.empty());
    icon->SetEnabled(true);

    registry.Notify(id, TrayMessage::LeftUp, {});
    icon.reset();
    EXPECT_TRUE(area.waits.empty()) << "the wait is cancelled";
    EXPECT_TRUE(area.shown.empty()) << "no icon is left behind";
    registry.ClickWaitElapsed(id);  // a wait already under way reaches nobody
    EXPECT_EQ(clicks, 0);
    // The registry must forget a destroyed icon, or it would hand out a dangling pointer.
    EXPECT_EQ(registry.CurrentIcon(), nullptr);
}

// With a menu set, the press opens it and OnMouseDown is not called. The x values 10 and 20 show
// which press opened which menu.
TEST_F(TrayNotifications, APopupMenuTakesThePressOfItsButton) {
    struct Menu : TrayPopupMenu {
        void Popup(TrayPoint at) override { opened.push_back(at.x); }
        std::vector<int> opened;
    } left, right;
    auto icon = ShownIcon();
    int downs = 0;
    icon->OnMouseDown = [&](TrayButton, unsigned, TrayPoint) { ++downs; };
    // The icon is given pointers, so the menus are declared before it and outlive it.
    icon->SetLBPopupMenu(&left);
    icon->SetRBPopupMenu(&right);
    registry.Notify(icon->Id(), TrayMessage::LeftDown, {10, 0});
    registry.Notify(icon->Id(), TrayMessage::RightDown, {20, 0});
    EXPECT_EQ(left.opened, std::vector<int>{10});
    EXPECT_EQ(right.opened, std::vector<int>{20});
    EXPECT_EQ(downs, 0);
    // The menu stays assigned, but the press now goes to OnMouseDown.
    icon->SetAutoPopup(false);
    registry.Notify(icon->Id(), TrayMessage::LeftDown, {});
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(left.opened.size(), 1u);
}

// The limit counts characters, not bytes or UTF-16 units: 62 kanji are kept although they take 186
// bytes. After 61 letters one emoji still fits whole, and the second is dropped.
TEST(TrayTip, CutAfterSixtyTwoCharactersNeverInsideOne) {
    const std::string kana = "ｱ";    // three bytes
    const std::string kanji = "壁";  // three bytes
    const std::string wide = "😀";    // four bytes, two UTF-16 units
    auto times = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return r;
    };
    struct Case {
        std::string given, kept;
    } cases[] = {
        {"", ""},
        {"Vekﾁｪﾝｼﾞｬｰ", "Vekﾁｪﾝｼﾞｬｰ"},
        {std::string(62, 'a'), std::string(62, 'a')},
        {std::string(70, 'a'), std::string(62, 'a')},
        {times(kanji, 70), times(kanji, 62)},
        {std::string(61, 'a') + wide + wide, std::string(61, 'a') + wide},
        {std::string(62, 'a') + kana, std::string(62, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(CutTip(c.given), c.kept);
    }
}

// A left press held up to 300 ms gives Next, and a longer one Previous. The tick counter wraps, so
// the time must come from unsigned subtraction: from 0xFFFFFF00 to 0x2C is 256 + 44 = 300, still
// short, and 0x2D makes 301. Each button needs its own press time: the left one pressed at 1000
// and released at 1400 was held 400 ms, but measured from the right press at 1250 it would seem to
// be 150 and short.
TEST(TrayClickTiming, ShortAndLongPressesEachTimedFromTheirOwnPress) {
    using B = TrayButton;
    using A = TrayAction;
    struct Step {
        bool press;
        B button;
        uint32_t tick;
        A expected;  // for releases
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"300 ms is short", {{true, B::Left, 1000, A::None}, {false, B::Left, 1300, A::Next}}},
        {"301 ms is long", {{true, B::Left, 1000, A::None}, {false, B::Left, 1301, A::Previous}}},
        {"across the wrap",
         {{true, B::Left, 0xFFFFFF00u, A::None},
          {false, B::Left, 0x2Cu, A::Next},
          {true, B::Left, 0xFFFFFF00u, A::None},
          {false, B::Left, 0x2Du, A::Previous}}},
        {"a double click is two short clicks",
         {{true, B::Left, 1000, A::None},
          {false, B::Left, 1100, A::Next},
          {true, B::Left, 1250, A::None},
          {false, B::Left, 1400, A::Next}}},
        {"a right click while the left button is down",
         {{true, B::Left, 1000, A::None},
          {true, B::Right, 1250, A::None},
          {false, B::Right, 1260, A::ShowMainWindow},
          {false, B::Left, 1400, A::Previous}}},
        {"a release without its press", {{false, B::Left, 1000, A::None}}},
        {"the middle button", {{true, B::Middle, 1000, A::None}, {false, B::Middle, 1100, A::None}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so that a press from an earlier case cannot pair with the
        // release that has none.
        TrayClickTiming timing;
        for (const Step& step : c.steps) {
            if (step.press) {
                timing.Press(step.button, step.tick);
            } else {
                EXPECT_EQ(timing.Release(step.button, step.tick), step.expected) << step.tick;
            }
        }
    }
}

}  // namespace
}  // namespace vek
