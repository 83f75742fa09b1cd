#include <gtest/gtest.h>

#include "base/errors.h"
#include "support/changer_fakes.h"

namespace vek {
namespace {

using namespace test;

constexpr char kIni[] = "RIDIVOVU.INI";
constexpr char kMain[] = "\x90\xDD\x92\xE8";

// The changer's application object over fakes, with a general list of two BMP candidates (A
// centred, B tiled) and A as the desktop's wallpaper.
struct ChangerFixture : FakeChanger<> {
    ChangerFixture() : FakeChanger(StartSwitch::QuickChange) {
        files.Put("C:\\VEK\\BMP_List.DAT", "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.BMP1\r\n");
        files.Put("C:\\PICS\\A.BMP", test::SmallBmpFile());
        files.Put("C:\\PICS\\B.BMP", test::SmallBmpFile());
        registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
        registry.values["TileWallPaper"] = "0";
    }

    // The steps of the one-shot change, as the main window runs them.
    void QuickChange() {
        app.LoadSettings();
        app.SaveAtClose();
        app.StartupLoading();
        app.SyncSelectionToDesktop();
        app.SelectNextCandidate();
        app.ChangeWallpaper();
        app.SettleWallpaperAtExit();
        app.SaveSettings();
    }

    // A resident changer that records nothing has changed the wallpaper once: its close puts the start
    // wallpaper back.
    void ChangedOnceWithNoRecord() {
        profile.WriteString(kIni, kMain, "NoRecord", "1");
        app.LoadSettings();
        app.SaveAtClose();
        app.StartupLoading();
        app.SelectNextCandidate();
        app.ChangeWallpaper();
    }

    // The options window's OK with its order group on "ランダム" or "リスト順".
    void ApplyRandomOrder(bool random) {
        OptionsControls controls = app.OptionsShown();
        controls.RadioGroup1 = random ? kOrderItemRandom : kOrderItemList;
        app.ApplyOptions(controls);
    }

    std::string Ini(const char* section, const char* key) { return profile.Value(kIni, section, key).value_or("?"); }
};

TEST(ChangerApp, QuickChangeStepsToTheNextCandidateAndRecordsItsMode) {
    ChangerFixture f;
    f.QuickChange();
    EXPECT_TRUE(f.app.StartupDone());
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\B.BMP");
    EXPECT_EQ(f.registry.values["TileWallPaper"], "1");
    EXPECT_EQ(f.Ini(kMain, "LastWPS"), "1");
    EXPECT_EQ(f.Ini("VekChanger", "FOLDER"), "C:\\VEK\\");
    EXPECT_TRUE(f.app.SavesAtClose());
}

TEST(ChangerApp, QuickChangeWithNoRecordPutsTheStartWallpaperBackAtOnce) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "NoRecord", "1");
    f.profile.WriteString(kIni, kMain, "LastWPS", "0");
    f.QuickChange();
    ASSERT_EQ(f.system.wallpaperCalls.size(), 2u);
    EXPECT_EQ(f.system.wallpaperCalls[0].path, "C:\\PICS\\B.BMP");
    EXPECT_EQ(f.system.wallpaperCalls[1].path, "C:\\PICS\\A.BMP");
    EXPECT_EQ(f.registry.values["TileWallPaper"], "0");
    EXPECT_EQ(f.Ini(kMain, "LastWPS"), "0");
    EXPECT_FALSE(f.app.SavesAtClose());  // the close that follows neither settles nor saves again
}

TEST(ChangerApp, ARunWithoutAChangeKeepsWhatTheFileRecorded) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "LastWPS", "5");
    f.profile.WriteString(kIni, kMain, "JPEGGIF", "C:\\PICS\\C.JPG");
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "2");
    f.app.LoadSettings();
    EXPECT_EQ(f.app.Settings().S_F_Flag.Bits(), 2);  // backward, as stored
    f.app.SettleWallpaperAtExit();
    f.app.SaveSettings();
    EXPECT_EQ(f.Ini(kMain, "LastWPS"), "5");
    EXPECT_EQ(f.Ini(kMain, "JPEGGIF"), "C:\\PICS\\C.JPG");
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "4");  // backward is never stored
}

TEST(ChangerApp, TheChangeOrderOfTheButtonsReachesTheFile) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "5");
    f.app.LoadSettings();
    f.app.StartupLoading();
    f.app.ChangeToPreviousWallpaper();  // backward only, which is stored as forward
    f.app.SaveSettings();
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "4");
}

TEST(ChangerApp, ClosingSavesTheSettingsEvenWhenTheStartWallpaperCannotBePutBack) {
    ChangerFixture f;
    f.ChangedOnceWithNoRecord();
    f.ApplyRandomOrder(true);  // chosen during the run: it must reach the file
    f.registry.refuseWrites = true;
    EXPECT_THROW(f.app.SettleAndSaveAtClose(), VekError) << "the failed settle is still reported";
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "5");
    EXPECT_EQ(f.Ini("VekChanger", "FOLDER"), "C:\\VEK\\");
}

// The session's end saves as the close does, tells no error, and a close after it saves nothing more.
TEST(ChangerApp, TheSessionsEndSavesOnceWithoutABox) {
    ChangerFixture f;
    f.ChangedOnceWithNoRecord();
    f.registry.refuseWrites = true;  // the start wallpaper cannot be put back
    f.app.SettleAndSaveAtSessionEnd();
    EXPECT_EQ(f.Ini("VekChanger", "FOLDER"), "C:\\VEK\\");
    EXPECT_TRUE(f.messages.shown.empty());
    f.profile.WriteString(kIni, kMain, "LastWPS", "7");
    f.registry.refuseWrites = false;
    f.system.wallpaper = "C:\\PICS\\LATER.BMP";
    f.app.SettleAndSaveAtClose();
    EXPECT_EQ(f.Ini(kMain, "LastWPS"), "7") << "saved again by the close";
    EXPECT_EQ(f.system.wallpaper, "C:\\PICS\\LATER.BMP") << "settled again by the close";
}

TEST(ChangerApp, JpegColoursFollowTheDisplayAndTheSettingFromTheLoadOn) {
    struct Case {
        bool paletteDevice;
        const char* manualDecColor;
        bool paletted;
    };
    for (const Case& c : {Case{false, "0", false}, Case{true, "0", true}, Case{false, "1", true}}) {
        SCOPED_TRACE(testing::Message() << "palette device " << c.paletteDevice << ", 64K " << c.manualDecColor);
        ChangerFixture f;
        f.screen.facts.paletteDevice = c.paletteDevice;
        f.profile.WriteString(kIni, kMain, "ManualDecColor", c.manualDecColor);
        f.app.LoadSettings();  // a hidden start composes before any window shows
        EXPECT_EQ(f.app.UsePalettedJpeg(), c.paletted);
    }
    ChangerFixture f;
    f.app.LoadSettings();
    OptionsControls controls = f.app.OptionsShown();
    controls.ManuDecCheck = true;
    f.app.ApplyOptions(controls);  // the options window's OK
    EXPECT_FALSE(f.app.UsePalettedJpeg()) << "the choice waits for the next showing";
    f.app.ChooseJpegColours();
    EXPECT_TRUE(f.app.UsePalettedJpeg());
}

TEST(ChangerApp, RandomOrderOnceInForceStaysNotedUntilTheNextStart) {
    ChangerFixture f;
    f.app.LoadSettings();
    f.app.NoteRandomOrder();
    EXPECT_FALSE(f.app.RandomOrderChosen()) << "list order";
    f.ApplyRandomOrder(true);
    f.app.NoteRandomOrder();
    EXPECT_TRUE(f.app.RandomOrderChosen());
    f.ApplyRandomOrder(false);  // back to list order
    f.app.NoteRandomOrder();
    EXPECT_TRUE(f.app.RandomOrderChosen());
}

TEST(ChangerApp, PlacingTheMainWindowKeepsTheCornerInForce) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "Position", "9");
    f.app.LoadSettings();
    MainWindowPlace place = f.app.PlaceMainWindow(800, 600, 145, 68);
    EXPECT_EQ(place.left, 800 - 145);
    EXPECT_EQ(place.top, 0);
    EXPECT_EQ(f.app.Settings().Position, 2) << "top right replaces a corner out of range";
}

// "前" between two showings of the options window makes the order backward only; the window shows
// and stores that order, not the one loaded at start.
TEST(ChangerApp, TheOptionsWindowShowsAndStoresTheOrderInForce) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "5");
    f.app.LoadSettings();
    f.app.StartupLoading();
    f.app.ChangeToPreviousWallpaper();
    OptionsControls shown = f.app.OptionsShown();
    EXPECT_EQ(shown.RadioGroup1, kOrderItemList);
    f.app.ApplyOptions(shown);
    f.app.CloseOptions();
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "2");
    shown.RadioGroup1 = kOrderItemRandom;
    f.app.ApplyOptions(shown);
    f.app.CloseOptions();
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "3");
    EXPECT_EQ(f.app.Settings().S_F_Flag.Bits(), 3);
}

// The saver's settings dialog turns random order on while the changer runs: the options window shows
// it, and its Cancel and the exit keep it.
TEST(ChangerApp, TheOptionsWindowShowsAndKeepsTheSaversOrder) {
    ChangerFixture f;
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "4");
    f.app.LoadSettings();
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "5");
    f.app.TakeSaverEdits();
    EXPECT_EQ(f.app.OptionsShown().RadioGroup1, kOrderItemRandom);
    EXPECT_EQ(f.app.Settings().S_F_Flag.Bits(), 5);
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "4");
    f.app.CloseOptions();
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "4") << "turned off again in the saver while the window was open";
    f.profile.WriteString(kIni, kMain, "S_F_Flag", "5");
    f.app.SaveSettings();
    EXPECT_EQ(f.Ini(kMain, "S_F_Flag"), "5");
    EXPECT_EQ(f.app.Settings().S_F_Flag.Bits(), 5);
}

// The list window's creation sets the day selector to today before the start-up loading runs: the
// day's file is found in the program folder then already, wherever the changer was started from.
TEST(ChangerApp, TheListWindowsCreationFindsTodaysListInTheProgramFolder) {
    ChangerFixture f;
    f.files.programFolder = "c:\\vek\\";
    f.files.Put("C:\\VEK\\Sun_List.Dat", "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.BMP1\r\n");
    ChangerApp app{StartSwitch::NoSplash, ChangerPlatform{f.profile, f.system, f.registry, f.files, f.held, f.random,
                                                          f.clock, f.codePage, f.screen, f.loader}};
    ListContext& lists = app.ListOperations();
    EXPECT_EQ(lists.programFolder, "C:\\VEK\\");
    f.clock.now.weekday = 0;  // Sunday
    SetDaySelector(lists, 1);
    EXPECT_EQ(lists.lists.weekPage.Count(), 2);
    EXPECT_TRUE(SaveWeekdayList(lists));
    EXPECT_EQ(f.files.Get("C:\\VEK\\Sun_List.Dat"), "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.BMP1\r\n");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The display changes: a wallpaper this run set is composed again for the monitors now there; the
// user's own wallpaper, before any change, stays.
TEST(ChangerApp, ADisplayChangeComposesTheCurrentEntryAgainOnlyAfterAChangeOfOurs) {
    test::FakeChanger<> f(StartSwitch::NoSplash);
    f.files.Put("C:\\VEK\\BMP_List.DAT", "C:\\PICS\\A.BMP0\r\n");
    f.files.Put("C:\\PICS\\A.BMP", test::SmallBmpFile());
    f.registry.values["WallPaper"] = "C:\\MINE.BMP";
    f.app.LoadSettings();
    f.app.StartupLoading();
    f.screen.facts.monitors = {{0, 0, 800, 600}, {800, 0, 640, 480}};
    f.app.RecomposeForDisplay();
    EXPECT_EQ(f.registry.values["WallPaper"], "C:\\MINE.BMP");
    EXPECT_EQ(f.files.Get("C:\\VEK\\VEKTEMP.BMP"), "");

    f.screen.facts.monitors.clear();
    f.app.SelectNextCandidate();
    f.app.ChangeWallpaper();
    ASSERT_EQ(f.system.wallpaperCalls.back().path, "C:\\PICS\\A.BMP");
    f.screen.facts.monitors = {{0, 0, 800, 600}, {800, 0, 640, 480}};
    f.app.RecomposeForDisplay();
    EXPECT_EQ(f.system.wallpaperCalls.back().path, "C:\\VEK\\VEKTEMP.BMP");
    EXPECT_EQ(f.registry.values["TileWallPaper"], "1");
    EXPECT_EQ(f.files.Get("C:\\VEK\\VEKTEMP.BMP").size(), 54u + 1440u * 600u * 3u);
}

}  // namespace
}  // namespace vek
