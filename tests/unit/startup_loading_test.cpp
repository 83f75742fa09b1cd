#include <gtest/gtest.h>

#include "shell/startup_loading.h"
#include "support/fakes.h"

namespace vek {
namespace {

using namespace test;

const std::string kFolder = "C:\\VEK\\";
const std::string kGeneral = kFolder + "BMP_List.DAT";

class FakeListWindow : public StartupListWindow {
public:
    TCandidateList& ActiveList() override { return active; }
    TCandidateList& WeekdayPageList() override { return weekday; }
    TMusicList& MusicList() override { return music; }
    void SetDaySelector(int dayIndex) override { day = dayIndex; }
    void SetWeekListShown(bool shown) override { weekListShown = shown; }
    void SetActiveModeChoice(TDisplayMode mode) override { modeChoice = mode; }
    void Show() override { ++shown; }

    TCandidateList active, weekday;
    TMusicList music;
    int day = -1;
    bool weekListShown = false;
    std::optional<TDisplayMode> modeChoice;
    int shown = 0;
};

class StartupLoadingTest : public ::testing::Test {
protected:
    StartupLoadingTest() { files.programFolder = "c:\\vek\\"; }

    void Run() {
        loading.FormActivate([&] {
            changedTo.push_back(window.active.Current() >= 0 ? window.active.Path(window.active.Current()) : "");
        });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : messages.shown) texts.push_back(m.text);
        return texts;
    }

    FakeFileSystem files;
    FakeDesktopRegistry registry;
    FakeMessageBoxes messages;
    FakeRandom random;
    FakeClock clock;
    FakeCodePage codePage;
    TSettings settings;
    StartValues start;
    WallpaperChangeState change;
    FakeListWindow window;
    PluginInventory plugins{settings, files, codePage};
    StartupServices services{files, registry, messages, random, clock, codePage};
    StartupLoading loading{settings, start, change, window, plugins, services};
    std::vector<std::string> changedTo;
};

TEST_F(StartupLoadingTest, FirstRunAsksForCandidatesOnce) {
    Run();
    Run();  // a later activation does nothing
    EXPECT_EQ(Texts(), std::vector<std::string>{kFirstRunMessage});
    EXPECT_EQ(window.shown, 1);
    EXPECT_TRUE(loading.StartupDone());
    EXPECT_EQ(start.ProgramFolder, "C:\\VEK\\");
    EXPECT_EQ(settings.FOLDER, "C:\\VEK\\");
    EXPECT_EQ(random.seeds.size(), 1u);
}

TEST_F(StartupLoadingTest, WallpaperInTheListInAnotherCaseIsFound) {
    files.Put(kGeneral, "c:\\pics\\a.bmp0\r\nC:\\PICS\\B.JPG2\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    registry.values["TileWallPaper"] = "1";
    Run();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.active.Count(), 2);
    EXPECT_EQ(window.active.Current(), -1) << "a found wallpaper does not move the position";
    EXPECT_EQ(change.LastAppliedMode, 1);
    EXPECT_EQ(start.StartTileValue, 1);
}

TEST_F(StartupLoadingTest, UnknownWallpaperIsAddedWithTheTileModeOrTheListIsShown) {
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd);
        FakeMessageBoxes boxes;
        FakeListWindow listWindow;
        TSettings s;
        s.Auto_LADD = autoAdd;
        StartValues values;
        WallpaperChangeState state;
        StartupServices svc{files, registry, boxes, random, clock, codePage};
        StartupLoading load{s, values, state, listWindow, plugins, svc};
        files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.JPG2\r\n");
        registry.values["WallPaper"] = "C:\\Windows\\Other.bmp";
        registry.values["TileWallPaper"] = "1";
        load.FormActivate([] {});
        ASSERT_EQ(boxes.shown.size(), 1u);
        if (autoAdd) {
            EXPECT_EQ(boxes.shown[0].text, kWallpaperAddedMessage);
            ASSERT_EQ(listWindow.active.Count(), 3);
            EXPECT_EQ(listWindow.active.Line(2), "C:\\Windows\\Other.bmp1");
            EXPECT_EQ(listWindow.active.Current(), 2);
            EXPECT_EQ(listWindow.shown, 0);
        } else {
            EXPECT_EQ(boxes.shown[0].text, kUpdateListMessage);
            EXPECT_EQ(listWindow.active.Count(), 2);
            EXPECT_EQ(listWindow.active.Current(), 0);
            EXPECT_EQ(listWindow.modeChoice, TDisplayMode::Centred);
            EXPECT_EQ(listWindow.shown, 1);
        }
    }
}

TEST_F(StartupLoadingTest, MissingDesktopValuesAndListsAreEmptyNotAFailure) {
    files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    // No TileWallPaper, no SPI.DAT, no BGM_List.DAT: a fresh profile before any scan or music.
    Run();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.active.Count(), 1);
    EXPECT_EQ(window.shown, 0);
    EXPECT_TRUE(window.music.Empty());
}

TEST_F(StartupLoadingTest, BadInputTakesTheFirstRunPathAndSaysWhy) {
    struct Case {
        const char* name;
        std::string list;
        std::string tile;
    } cases[] = {
        {"a line without its mode digit", "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.JPG\r\n", "0"},
        {"a tile value that is not a number", "C:\\PICS\\A.BMP0\r\n", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMessageBoxes boxes;
        FakeListWindow listWindow;
        StartValues values;
        WallpaperChangeState state;
        StartupServices svc{files, registry, boxes, random, clock, codePage};
        StartupLoading load{settings, values, state, listWindow, plugins, svc};
        files.Put(kGeneral, c.list);
        registry.values["TileWallPaper"] = c.tile;
        load.FormActivate([] {});
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(boxes.shown[1].text, kFirstRunMessage);
        EXPECT_TRUE(listWindow.active.Empty());
        EXPECT_EQ(listWindow.shown, 1);
        EXPECT_EQ(files.Get(kGeneral), c.list) << "the file is never saved over";
    }
}

TEST_F(StartupLoadingTest, EmptyListWithoutAutoAddShowsBothMessages) {
    files.Put(kGeneral, "");
    settings.Auto_LADD = false;
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    Run();
    EXPECT_EQ(Texts(), (std::vector<std::string>{kUpdateListMessage, kFirstRunMessage}));
}

TEST_F(StartupLoadingTest, WeekdayListOfTodayIsAppliedAtOnce) {
    clock.now.weekday = 3;  // Wednesday: day index 4
    settings.UseWeekList = true;
    files.Put(kFolder + "Wed_List.Dat", "C:\\PICS\\W1.JPG2\r\nC:\\PICS\\W2.JPG3\r\n");
    files.Put(kGeneral, "C:\\PICS\\G.JPG0\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\W2.JPG";
    Run();
    EXPECT_EQ(window.day, 4);
    EXPECT_TRUE(window.weekListShown);
    EXPECT_EQ(changedTo, std::vector<std::string>{"C:\\PICS\\W1.JPG"});
    EXPECT_TRUE(messages.shown.empty());

    // Without today's file the general list is taken and the selector shows the general list.
    FakeListWindow other;
    StartValues values;
    StartupLoading load{settings, values, change, other, plugins, services};
    files.DeleteFile(kFolder + "Wed_List.Dat");
    std::vector<std::string> applied;
    load.FormActivate([&] { applied.push_back(other.active.Path(other.active.Current())); });
    EXPECT_EQ(other.day, 0);
    // The wallpaper is not in the general list: it is applied by the check and again as the first.
    EXPECT_EQ(applied, (std::vector<std::string>{"C:\\PICS\\G.JPG", "C:\\PICS\\G.JPG"}));
}

TEST_F(StartupLoadingTest, ComposedBitmapIsLookedUpByItsSourcePicture) {
    files.Put(kGeneral, "C:\\PICS\\A.JPG0\r\nC:\\PICS\\B.JPG3\r\n");
    registry.values["WallPaper"] = "c:\\vek\\vektemp.bmp";
    settings.JPEGGIF = "c:\\pics\\b.jpg";
    settings.LastWPS = 3;
    Run();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.active.Current(), 1);
    EXPECT_EQ(start.StartComposedSource, "C:\\PICS\\B.JPG");
    EXPECT_EQ(start.StartMode, 3);
}

TEST_F(StartupLoadingTest, ComposedBitmapWithAnUnknownSourceAddsThatPicture) {
    files.Put(kGeneral, "C:\\PICS\\A.JPG0\r\n");
    registry.values["WallPaper"] = "C:\\VEK\\VEKTEMP.BMP";
    settings.JPEGGIF = "C:\\ELSEWHERE\\Z.JPG";
    settings.LastWPS = 2;
    Run();
    EXPECT_EQ(Texts(), std::vector<std::string>{kWallpaperAddedMessage});
    EXPECT_EQ(window.active.Line(1), "C:\\ELSEWHERE\\Z.JPG2");
    EXPECT_EQ(window.active.Current(), 1);
}

// A box of the loading runs its own message loop; an activation arriving then must not load again.
TEST_F(StartupLoadingTest, ActivationDuringItsOwnMessageBoxDoesNothing) {
    class ReenteringBoxes : public MessageBoxes {
    public:
        MessageAnswer Show(MessageKind, const std::string&, MessageButtons, const std::string&, int) override {
            ++count;
            if (again) again();
            return MessageAnswer::Ok;
        }
        std::function<void()> again;
        int count = 0;
    } boxes;
    StartupServices svc{files, registry, boxes, random, clock, codePage};
    StartupLoading load{settings, start, change, window, plugins, svc};
    boxes.again = [&] { load.FormActivate([] {}); };
    load.FormActivate([] {});
    EXPECT_EQ(boxes.count, 1);
    EXPECT_TRUE(load.StartupDone());
}

TEST_F(StartupLoadingTest, AutoRefreshRebuildsAndTheWeekdayPageShowsIt) {
    clock.now.weekday = 0;  // Sunday
    settings.UseWeekList = true;
    settings.AutoRefresh = true;
    files.Put(kFolder + "Sun_List.Dat", "C:\\PICS\\A.JPG1\r\n");
    files.Put("C:\\PICS\\A.JPG", "");
    files.Put("C:\\PICS\\B.BMP", "");
    Run();
    std::vector<std::string> rebuilt{"C:\\PICS\\A.JPG1", "C:\\PICS\\B.BMP1"};
    EXPECT_EQ(window.active.Lines(), rebuilt);
    EXPECT_EQ(window.weekday.Lines(), rebuilt);
    EXPECT_EQ(files.Get(kFolder + "Sun_List.bak"), "C:\\PICS\\A.JPG1\r\n");
}

}  // namespace
}  // namespace vek
