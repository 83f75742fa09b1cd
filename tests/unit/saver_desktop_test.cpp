/*
 * Runs the saver's desktop show against fakes, from its start through single ticks to its end.
 * Start reads the settings and lists, and each Tick may end the show, change the music or put up
 * the next slide. The fake window records slides and other calls separately, so a test can compare
 * the order of events without the pictures. Settings and list files must be in place before Start,
 * and one fixture may start several shows in a row.
 */
#include "saver/saver_desktop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "scheduling/port_monitor.h"
#include "support/fake_music_device.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"
#include "support/scheduler_fakes.h"

namespace vek {
namespace {

using Events = std::vector<std::string>;

// A full-screen red picture is easily told from the black that stands for an unreadable or absent
// one.
const Rgb kRed{255, 0, 0};
const Rgb kBlack{};

class FakeDesktopWindow : public SaverDesktopWindow {
public:
    ScreenPoint CursorPosition() override { return {}; }
    void ShowCursor(bool shown) override { events.push_back(shown ? "show cursor" : "hide cursor"); }
    bool PasswordRequired() override { return false; }
    PasswordAnswer VerifyPassword() override { return PasswordAnswer::Accepted; }
    void CloseWindow() override { events.push_back("close"); }
    bool HostGone() override { return hostGone; }
    // Kept apart from `events`, so the expected event lists need no entry for each picture.
    void ShowSlide(Bitmap slide) override { slides.push_back(std::move(slide)); }
    void ShowBusyCursor(bool busy) override { events.push_back(busy ? "busy" : "not busy"); }
    void EnterFolder(const std::string& folder) override { events.push_back("enter " + folder); }
    void StartTicks() override { events.push_back("ticks"); }

    bool hostGone = false;
    std::vector<Bitmap> slides;
    Events events;
};

// A file that goes between the show's choice of it and its composition.
class VanishingFiles : public test::FakeFileSystem {
public:
    bool Exists(const std::string& path) override {
        // The counter moves only when the path matches, so questions about other files don't use
        // it up. The first question about `vanishing` gets the real answer, and every later one is
        // answered with no.
        if (path == vanishing && asked_++ > 0) return false;
        return FakeFileSystem::Exists(path);
    }
    std::string vanishing;

private:
    int asked_ = 0;
};

class SaverDesktopTest : public testing::Test {
protected:
    // The least that a show needs: a data folder and a change at each tick. Tests add to it, and
    // one replaces the profile to lose the folder.
    SaverDesktopTest() {
        Set(kChangerSection, "FOLDER", kFolder);
        Set(kMainSection, "SS_C_TM", "1");  // a picture every tick
    }

    void Set(const char* section, const char* key, const std::string& value) {
        profile.WriteString(kSettingsFile, section, key, value);
    }
    // The general list, each path in mode 0.
    void PutList(const std::vector<std::string>& paths) {
        std::string lines;
        // Each line is the path with its mode digit directly behind it, as in `C:\RED.PIC0`.
        for (const std::string& path : paths) lines += path + "0\r\n";
        files.Put(std::string(kFolder) + "BMP_List.DAT", lines);
    }
    // A picture the loader serves, red all over the screen.
    void PutRed(const std::string& path) {
        files.Put(path, "picture");
        // The picture has the size of the screen, so centred in mode 0 it covers all of it,
        // including the middle that SlideColours samples.
        loader.pictures[path] = test::FlatPicture(800, 600, kRed);
    }

    // Each call replaces the previous desktop, so a reference from an earlier Start is no longer
    // valid. The fakes live on: recorded slides, events and messages add up unless a test clears
    // them.
    SaverDesktop& Start(bool fullScreen = true) {
        desktop_ =
            std::make_unique<SaverDesktop>(SaverServices{profile, registry, system, files, messages, showMessages,
                                                         random, clock, codePage, screen, ports, music, loader},
                                           window, fullScreen);
        desktop_->Start();
        return *desktop_;
    }
    // The colour in the middle of each slide shown (black for an empty one too).
    std::vector<Rgb> SlideColours() const {
        std::vector<Rgb> colours;
        // An empty slide has no pixel to read, so it is mapped to black first.
        for (const Bitmap& slide : window.slides) colours.push_back(slide.Empty() ? kBlack : slide.PixelAt(400, 300));
        return colours;
    }
    std::vector<std::string> Told() const {
        std::vector<std::string> texts;
        for (const auto& shown : messages.shown) texts.push_back(shown.text);
        return texts;
    }

    static constexpr char kFolder[] = "C:\\DATA\\";
    test::FakeProfile profile;
    test::FakeDesktopRegistry registry;
    test::FakeSystemParameters system;
    VanishingFiles files;
    test::FakeMessageBoxes messages;
    // Wraps `messages` and so must be declared after it. It belongs to the fixture, not to one
    // Start.
    OncePerRunMessages showMessages{messages};
    test::FakeRandom random;
    test::FakeClock clock;
    test::FakeCodePage codePage;
    test::FixedScreen screen;
    test::FakePortProbe ports;
    test::FakeMusicDevice music;
    test::MapPictureSource loader;
    FakeDesktopWindow window;

private:
    // Declared last, so it is destroyed first, while the window and services handed to it still
    // exist.
    std::unique_ptr<SaverDesktop> desktop_;
};

TEST_F(SaverDesktopTest, WithoutTheChangersDataTheStartTellsSoAndEndsInBothRuns) {
    for (bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "preview");
        // Assigned in place, which drops what the constructor wrote while the object that the
        // services are given stays the same.
        profile = test::FakeProfile();  // FOLDER was never written
        messages.shown.clear();
        window.events.clear();
        Start(fullScreen);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, MessageKind::Information);
        EXPECT_EQ(messages.shown[0].text, "Vekチェンジャーのデータがありません。終了します。");
        // No busy cursor, no folder and no ticks: the check for data comes before anything that
        // would have to be undone.
        EXPECT_EQ(window.events, Events{"close"});
        EXPECT_FALSE(system.screenSaverRunning);
    }
}

TEST_F(SaverDesktopTest, AStartThatGoesOnEntersTheFolderStartsTicksAndTellsTheSystemOnlyFullScreen) {
    // An empty list is enough to go on; only the missing folder setting ends the start.
    PutList({});
    for (bool fullScreen : {true, false}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "preview");
        window.events.clear();
        // The full-screen run has set this to true, so without the reset the preview run could not
        // show that it leaves it alone.
        system.screenSaverRunning = false;
        Start(fullScreen);
        // The busy cursor must surround entering the folder, and the ticks start only after it has
        // been put back. Hiding the cursor comes last and is for the full screen alone.
        Events expected{"busy", "enter C:\\DATA\\", "not busy", "ticks"};
        if (fullScreen) expected.push_back("hide cursor");
        EXPECT_EQ(window.events, expected);
        EXPECT_EQ(system.screenSaverRunning, fullScreen);
    }
}

TEST_F(SaverDesktopTest, ABusyWatchedPortEndsTheShowSilentlyAtTheStartOrAtATick) {
    Set(kMainSection, "CP_Check", "1");
    Set(kMainSection, "PortSelect", "16");  // LPT1 alone
    Set(kMainSection, "PlayMusic", "1");
    PutList({"C:\\RED.PIC"});
    PutRed("C:\\RED.PIC");
    // A piece is ready to play, so an empty music log below means that the port check came before
    // the music and not that there was nothing to play.
    files.Put(std::string(kFolder) + "BGM_List.DAT", "C:\\A.MID\r\n");
    music.present = {"C:\\A.MID"};

    ports.busy = {"LPT1"};
    Start();
    EXPECT_EQ(window.events, Events{"close"}) << "at the start";
    EXPECT_TRUE(music.log.empty()) << "nothing has started";

    ports.busy = {"COM1"};
    window.events.clear();
    SaverDesktop& desktop = Start();
    desktop.Tick();
    EXPECT_FALSE(desktop.Session().Ended()) << "an unwatched port is not asked about";
    // One probe for the first Start, one for the second and one for the tick, with COM1 left out
    // of each.
    EXPECT_EQ(ports.probed, (std::vector<std::string>{"LPT1", "LPT1", "LPT1"}));
    ports.busy = {"LPT1"};
    // Cleared so that the first entry afterwards is the show's reaction to the busy port.
    music.log.clear();
    desktop.Tick();
    EXPECT_TRUE(desktop.Session().Ended()) << "at a tick";
    ASSERT_FALSE(music.log.empty());
    EXPECT_EQ(music.log.front(), "stop") << "the music stops first";
    EXPECT_EQ(window.slides.size(), 1u) << "no picture once the port is busy";
    EXPECT_TRUE(Told().empty());

    Set(kMainSection, "CP_Check", "0");
    // LPT1 is still busy here, so the second slide appears only because the check is switched off.
    Start().Tick();
    EXPECT_EQ(window.slides.size(), 2u) << "ports are watched only with CP_Check";
}

TEST_F(SaverDesktopTest, APreviewWhoseHostHasGoneEnds) {
    PutList({"C:\\RED.PIC"});
    PutRed("C:\\RED.PIC");
    SaverDesktop& desktop = Start(false);
    desktop.Tick();
    EXPECT_EQ(window.slides.size(), 1u);
    window.hostGone = true;
    // The host is looked for before the next picture, so the slide count stays at one.
    desktop.Tick();
    EXPECT_TRUE(desktop.Session().Ended());
    EXPECT_EQ(window.slides.size(), 1u);
    // A tick may still arrive after the end. It must do nothing, and above all not close the
    // window a second time.
    desktop.Tick();
    EXPECT_EQ(window.events.back(), "close");
    EXPECT_EQ(std::count(window.events.begin(), window.events.end(), "close"), 1);
}

TEST_F(SaverDesktopTest, AGonePictureKeepsTheSlideAnUnreadableOneIsToldOnceAndPassedOver) {
    PutList({"C:\\GONE.PIC", "C:\\BROKEN.BMP", "C:\\RED.PIC"});
    // The file exists and has pixels at first, so the show can choose it; only the second look
    // finds it gone.
    PutRed("C:\\GONE.PIC");
    files.vanishing = "C:\\GONE.PIC";
    files.Put("C:\\BROKEN.BMP", "this is no bitmap");
    PutRed("C:\\RED.PIC");
    SaverDesktop& desktop = Start();
    // Five ticks give four slides, because the one that chose GONE leaves the earlier red slide
    // standing.
    for (int tick = 0; tick < 5; ++tick) desktop.Tick();
    // The list starts at its second entry: BROKEN, RED, GONE (chosen, then gone: nothing new shows),
    // then RED alone, as the broken picture is not tried again and the gone one no longer exists.
    EXPECT_EQ(SlideColours(), (std::vector<Rgb>{kBlack, kRed, kRed, kRed}));
    ASSERT_EQ(Told().size(), 1u);
    // Compares only the beginning, as more text may follow the path.
    EXPECT_EQ(Told()[0].rfind("画像ファイルを読み込めませんでした。\nC:\\BROKEN.BMP\n", 0), 0u) << Told()[0];
    EXPECT_EQ(window.events,
              (Events{"busy", "enter C:\\DATA\\", "not busy", "ticks", "hide cursor", "show cursor", "hide cursor"}))
        << "the cursor shows while the box is open";
    EXPECT_FALSE(desktop.Session().Ended());
}

// The window answers while a slow plug-in reads a picture: the ticks it hears meanwhile start no
// second read beneath the first.
TEST_F(SaverDesktopTest, ATickWhileAPictureIsReadDoesNothing) {
    // Calls back in the middle of a read, which stands in for the window handling a tick while a
    // plug-in is at work.
    class TickingLoader : public test::MapPictureSource {
    public:
        std::optional<Bitmap> LoadPicture(const std::string& path) override {
            // Without `inside`, a nested read would call back again and recurse without end,
            // hiding the failure that the test should report.
            if (during && !inside) {
                inside = true;
                during();
                inside = false;
            }
            return MapPictureSource::LoadPicture(path);
        }
        std::function<void()> during;
        bool inside = false;
    };
    PutList({"C:\\A.PIC", "C:\\B.PIC"});
    PutRed("C:\\A.PIC");
    PutRed("C:\\B.PIC");
    TickingLoader ticking;
    ticking.pictures = loader.pictures;
    // Built by hand because Start hands over the fixture's plain loader. The other services are
    // shared with it.
    SaverDesktop desktop(SaverServices{profile, registry, system, files, messages, showMessages, random, clock,
                                       codePage, screen, ports, music, ticking},
                         window, true);
    desktop.Start();
    // Set after Start, so that only reads made by the ticks below can trigger it.
    ticking.during = [&] { desktop.Tick(); };
    desktop.Tick();
    desktop.Tick();
    // Were the nested ticks obeyed, each outer one would cause a second read and the count would
    // be four.
    EXPECT_EQ(ticking.loaded.size(), 2u) << "one read for each tick outside a read";
    EXPECT_EQ(SlideColours(), (std::vector<Rgb>{kRed, kRed}));
}

TEST_F(SaverDesktopTest, WithNothingToShowTheTickShowsTheBackground) {
    PutList({"C:\\NONE.PIC"});
    SaverDesktop& desktop = Start();
    desktop.Tick();
    ASSERT_EQ(window.slides.size(), 1u);
    // The listed file was never created. The empty bitmap is the sign for the window to show just
    // its background.
    EXPECT_TRUE(window.slides[0].Empty());
}

TEST_F(SaverDesktopTest, MusicStartsWithTheShowGoesOnAtTicksAndADeviceFailureIsToldOnce) {
    Set(kMainSection, "PlayMusic", "1");
    PutList({});
    files.Put(std::string(kFolder) + "BGM_List.DAT", "C:\\A.MID\r\nC:\\BAD.MID\r\nC:\\C.MID\r\n");
    music.present = {"C:\\A.MID", "C:\\BAD.MID", "C:\\C.MID"};
    music.unreadable = {"C:\\BAD.MID"};
    SaverDesktop& desktop = Start();
    // The first piece plays at once, without waiting for a tick.
    EXPECT_EQ(music.played, std::vector<std::string>{"C:\\A.MID"}) << "at the start";
    desktop.Tick();
    EXPECT_EQ(music.played.size(), 1u) << "a piece plays on";
    // The first round fails on BAD, the second plays C and the third wraps round to A. A piece
    // that fails uses up its tick, so C is not started in the same one.
    for (int piece = 0; piece < 3; ++piece) {
        music.EndPiece();
        desktop.Tick();
    }
    EXPECT_EQ(music.played, (std::vector<std::string>{"C:\\A.MID", "C:\\C.MID", "C:\\A.MID"}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text, "ファイルを再生できません。");

    Set(kMainSection, "PlayMusic", "0");
    // Cleared so that an empty list proves the new show started nothing.
    music.played.clear();
    Start().Tick();
    EXPECT_TRUE(music.played.empty());
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Two monitors: the full screen shows a slide on each, in the arrangement, and the preview one.
TEST_F(SaverDesktopTest, EveryMonitorShowsASlideAtFullScreenAndThePreviewOne) {
    const Rgb kGreen{0, 255, 0}, kBlue{0, 0, 255};
    // The secondary stands left of the primary and 100 lower. Together they span x from -400 to
    // 800 and y from 0 to 600, hence a slide of 1200 x 600.
    screen.facts.monitors = {{0, 0, 800, 600}, {-400, 100, 400, 300}};
    PutList({"C:\\A.PIC", "C:\\B.PIC", "C:\\C.PIC"});
    PutRed("C:\\A.PIC");
    files.Put("C:\\B.PIC", "picture");
    loader.pictures["C:\\B.PIC"] = test::FlatPicture(400, 300, kGreen);
    files.Put("C:\\C.PIC", "picture");
    loader.pictures["C:\\C.PIC"] = test::FlatPicture(400, 300, kBlue);
    struct Case {
        const char* choice;
        std::vector<std::pair<Rgb, Rgb>> slides;  // primary's centre, secondary's centre
    };
    // The show starts at the list's second entry and takes one picture a monitor, in list order.
    const Case cases[] = {
        {"0", {{kGreen, kBlue}, {kRed, kGreen}}},
        {"1", {{kGreen, kGreen}, {kBlue, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Set(kChangerSection, "Monitors", c.choice);
        window.slides.clear();
        SaverDesktop& desktop = Start();
        desktop.Tick();
        desktop.Tick();
        ASSERT_EQ(window.slides.size(), c.slides.size());
        for (size_t i = 0; i < c.slides.size(); ++i) {
            const Bitmap& slide = window.slides[i];
            ASSERT_EQ(slide.Width(), 1200);
            ASSERT_EQ(slide.Height(), 600);
            // Slide coordinates start at the arrangement's left edge, so 400 is added to x: the
            // primary's centre (400, 300) is at (800, 300). The secondary covers x 0 to 399 and y
            // 100 to 399, with its centre at (200, 250).
            EXPECT_EQ(slide.PixelAt(800, 300), c.slides[i].first) << i;
            EXPECT_EQ(slide.PixelAt(200, 250), c.slides[i].second) << i;
            EXPECT_EQ(slide.PixelAt(200, 50), kBlack) << "the gap above the secondary";
        }
    }
    // The two-monitor arrangement is still set, so the width of 800 comes from running as a
    // preview.
    window.slides.clear();
    Start(false).Tick();
    ASSERT_EQ(window.slides.size(), 1u);
    EXPECT_EQ(window.slides[0].Width(), 800) << "the preview shows one picture";
}

}  // namespace
}  // namespace vek
