/*
 * Checks what the changer does with its lists, settings and desktop values when it starts. A
 * Harness is one start: it wires the loading to fakes and counts the list windows opened, while
 * the files, registry values and clock belong to the test and carry over from one start to the
 * next. A test puts its files and values first, builds the Harness, runs the loading openly or
 * hidden, and then reads the boxes shown, the loaded lists and the wallpaper changes asked for.
 * Messages pass through HeldShowings, which keeps a hidden start's showings until ShowHeld.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "base/errors.h"
#include "shell/startup_loading.h"
#include "support/fakes.h"

namespace vek {
namespace {

using namespace test;

const std::string kFolder = "C:\\VEK\\";
// A line of the list is a path and a mode digit, with nothing between: 0 is centred, 1 tiled, 2
// stretched and 3 scaled.
const std::string kGeneral = kFolder + "BMP_List.DAT";

// Everything one start-up loading works on, over shared files and desktop values.
struct Harness {
    // The settings are a copy of the caller's, so a start does not change the test's own. The
    // actions below capture this, so a Harness must stay where it was built.
    Harness(FakeFileSystem& files, FakeDesktopRegistry& registry, FakeClock& clock, TSettings settings = {})
        : settings(std::move(settings)), files(files), services{files, codePage, clock, profile, registry, held} {}

    TSettings settings;
    FakeFileSystem& files;
    FakeCodePage codePage;
    FakeProfile profile;
    FakeMessageBoxes boxes;
    HeldShowings held{boxes};
    FakeRandom random;
    StartValues start;
    WallpaperChangeState change;
    CandidateLists lists;
    ListServices services;
    // Declared after the members it is built from, since members are initialised in the order of
    // their declaration; loading comes last for the same reason.
    ListContext context{lists, settings, change.ComposedSourcePath, start.ProgramFolder, services};
    PluginInventory plugins{settings, files, codePage};
    int shown = 0;
    size_t boxesBeforeList = 0;  // when the list window was last shown
    bool changeFails = false;
    std::vector<std::string> changedTo;
    StartupLoading loading{settings,
                           start,
                           change,
                           context,
                           plugins,
                           random,
                           held,
                           StartupActions{[this] {
                                              if (changeFails) throw VekError("壁紙を変更できません。");
                                              // Without a current entry there is no path to look
                                              // up, so the call is kept as an empty text and still
                                              // counts.
                                              changedTo.push_back(lists.active.Current() >= 0
                                                                      ? lists.active.Path(lists.active.Current())
                                                                      : "");
                                          },
                                          [this] {
                                              ++shown;
                                              // Taken while the window opens: it tells whether a
                                              // message came before it.
                                              boxesBeforeList = boxes.shown.size();
                                          }}};

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& m : boxes.shown) texts.push_back(m.text);
        return texts;
    }
};

class StartupLoadingTest : public ::testing::Test {
protected:
    // Lower case, so that the expected "C:\VEK\" shows the loading turning it to upper case.
    StartupLoadingTest() { files.programFolder = "c:\\vek\\"; }

    FakeFileSystem files;
    FakeDesktopRegistry registry;
    FakeClock clock;
};

TEST_F(StartupLoadingTest, FirstRunAsksForCandidatesOnce) {
    Harness h(files, registry, clock);
    h.loading.RunOnce();
    h.loading.RunOnce();  // a later activation does nothing
    EXPECT_EQ(h.Texts(), std::vector<std::string>{kFirstRunMessage});
    EXPECT_EQ(h.shown, 1);
    EXPECT_TRUE(h.loading.StartupDone());
    EXPECT_EQ(h.start.ProgramFolder, "C:\\VEK\\");
    EXPECT_EQ(h.settings.FOLDER, "C:\\VEK\\");
    // Two calls, one seeding: a second seeding would mean that the loading ran again.
    EXPECT_EQ(h.random.seeds.size(), 1u);
}

TEST_F(StartupLoadingTest, OpenDialogFilterIsBuiltWhenTheListCannotBeLoaded) {
    // The user adds pictures through the open dialog next; its filter follows the settings' plug-in
    // flags, whether the list is missing or unreadable.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"no list file yet", std::nullopt},
        {"a line without its mode digit", "C:\\PICS\\A.BMP\r\n"},
    };
    for (const auto& [name, list] : cases) {
        SCOPED_TRACE(name);
        // The file stays for later cases, so the case without one has to come first.
        if (list) files.Put(kGeneral, *list);
        TSettings settings;
        settings.PluginFlags[kPluginGif] = true;
        Harness h(files, registry, clock, settings);
        h.loading.RunOnce();
        // The broken line brings a warning before it, so the message is looked for in the last
        // box.
        EXPECT_EQ(h.boxes.shown.back().text, kFirstRunMessage);
        // rfind with position 0 can match only at the start, so this tests how the filter begins.
        // The GIF part is there because its flag was set.
        EXPECT_EQ(h.plugins.PictureFilter.rfind("画像ﾌｧｲﾙ(*.BMP,*.JPG)|*.BMP;*.jpg;*.jpeg|GIFﾌｧｲﾙ(*.GIF)|*.GIF|", 0),
                  0u)
            << h.plugins.PictureFilter;
    }
}

// The desktop's picture is the current entry, with its mode in the mode group: "次" steps on from it.
TEST_F(StartupLoadingTest, WallpaperInTheListInAnotherCaseIsFoundAndIsTheCurrentEntry) {
    files.Put(kGeneral, "C:\\PICS\\B.JPG2\r\nc:\\pics\\a.bmp1\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    registry.values["TileWallPaper"] = "1";
    Harness h(files, registry, clock);
    h.loading.RunOnce();
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.lists.active.Count(), 2);
    // Letter case aside, "c:\pics\a.bmp" is the wallpaper, so entry 1 is current and its digit 1
    // gives the tiled mode. Nothing is applied, since the desktop already shows it.
    EXPECT_EQ(h.lists.active.Current(), 1);
    EXPECT_EQ(h.lists.activeMode, TDisplayMode::Tiled);
    EXPECT_TRUE(h.changedTo.empty());
    EXPECT_EQ(h.change.LastAppliedMode, TDisplayMode::Tiled);
    EXPECT_EQ(h.start.StartTileValue, 1);
}

TEST_F(StartupLoadingTest, UnknownWallpaperIsAddedWithTheTileModeOrTheListIsShown) {
    files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.JPG2\r\n");
    registry.values["WallPaper"] = "C:\\Windows\\Other.bmp";
    registry.values["TileWallPaper"] = "1";
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd);
        TSettings settings;
        settings.Auto_LADD = autoAdd;
        Harness h(files, registry, clock, settings);
        h.loading.RunOnce();
        if (autoAdd) {
            EXPECT_EQ(h.Texts(), std::vector<std::string>{kWallpaperAddedMessage});
            ASSERT_EQ(h.lists.active.Count(), 3);
            // The tile value "1" from the registry becomes the mode digit of the new entry.
            EXPECT_EQ(h.lists.active.Line(2), "C:\\Windows\\Other.bmp1");
            EXPECT_EQ(h.lists.active.Current(), 2);
            EXPECT_EQ(h.shown, 0);
        } else {
            EXPECT_EQ(h.Texts(), std::vector<std::string>{kUpdateListMessage});
            // The list file is read anew in this pass and holds two lines: the entry added in the
            // first pass was not saved by the loading.
            EXPECT_EQ(h.lists.active.Count(), 2);
            EXPECT_EQ(h.lists.activeMode, TDisplayMode::Centred);
            EXPECT_EQ(h.shown, 1);
        }
    }
}

// A value or file that is absent counts as empty, while a tile value that is there but is no
// number leads to a warning and the first-run path.
TEST_F(StartupLoadingTest, MissingDesktopValuesAndListsAreEmptyNotAFailure) {
    files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    // No TileWallPaper, no SPI.DAT, no BGM_List.DAT: a fresh profile before any scan or music.
    Harness h(files, registry, clock);
    h.loading.RunOnce();
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.lists.active.Count(), 1);
    EXPECT_EQ(h.shown, 0);
    EXPECT_TRUE(h.lists.music.Empty());
}

TEST_F(StartupLoadingTest, UnreadableMusicListIsAnEmptyOneThatIsNamed) {
    files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.JPG2\r\n");
    files.SetUnreadable(kFolder + "BGM_List.DAT");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    Harness h(files, registry, clock);
    // A leftover entry: without it the empty list at the end would not show that the loading
    // clears old music.
    h.lists.music.Assign({"C:\\STALE.MID"});
    h.loading.RunOnce();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(h.boxes.shown[0].text, "C:\\VEK\\BGM_List.DAT を読み込めません。");
    EXPECT_TRUE(h.lists.music.Empty());
    EXPECT_EQ(h.lists.active.Lines(), (std::vector<std::string>{"C:\\PICS\\A.BMP0", "C:\\PICS\\B.JPG2"}));
    EXPECT_EQ(h.shown, 0) << "not the first-run path";
    EXPECT_TRUE(h.loading.StartupDone());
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
        files.Put(kGeneral, c.list);
        registry.values["TileWallPaper"] = c.tile;
        Harness h(files, registry, clock);
        h.loading.RunOnce();
        // First the reason, then the first-run message. One bad line discards the whole list, good
        // lines too; with the bad tile value the list had been read and is set aside again.
        ASSERT_EQ(h.boxes.shown.size(), 2u);
        EXPECT_EQ(h.boxes.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(h.boxes.shown[1].text, kFirstRunMessage);
        EXPECT_TRUE(h.lists.active.Empty());
        EXPECT_EQ(h.shown, 1);
        EXPECT_EQ(files.Get(kGeneral), c.list) << "the file is never saved over";
    }
}

// A list that the start could not read (locked, or a line without its digit), or set aside for a later
// failure, is not put under by the empty list of the first-run path: OK asks, and keeps it as ".bak".
TEST_F(StartupLoadingTest, AListTheStartDidNotShowIsReplacedOnlyWithTheUsersYes) {
    const std::string good = "C:\\PICS\\A.BMP0\r\n", noDigit = "C:\\PICS\\C.JPG \r\n";
    const std::string backup = kFolder + "BMP_List.bak";
    struct Case {
        const char* name;
        std::string list;
        bool locked;
        std::string tile;
    } cases[] = {
        {"locked", good, true, "0"},
        {"a line without its digit", noDigit, false, "0"},
        {"read, then set aside", good, false, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case leaves a replaced list and a ".bak", which would break the check that
        // none exists yet. The new object needs its program folder set again.
        files = FakeFileSystem();
        files.programFolder = kFolder;
        files.Put(kGeneral, c.list);
        if (c.locked) files.SetUnreadable(kGeneral);
        registry.values["TileWallPaper"] = c.tile;
        Harness h(files, registry, clock);
        h.loading.RunOnce();
        ASSERT_EQ(h.shown, 1) << "the first-run path";
        h.boxes.shown.clear();
        // The list in memory is empty after the first-run path, so this entry is all that a save
        // would write.
        h.lists.active.Add({"C:\\PICS\\NEW.JPG", TDisplayMode::Stretched});

        h.boxes.answers = {MessageAnswer::No};
        EXPECT_FALSE(SaveCandidateLists(h.context));
        ASSERT_EQ(h.boxes.shown.size(), 1u);
        EXPECT_EQ(h.boxes.shown[0].buttons, MessageButtons::YesNo);
        files.SetReadable(kGeneral);  // the lock has gone meanwhile
        EXPECT_EQ(files.Get(kGeneral), c.list);
        EXPECT_FALSE(files.Exists(backup));

        h.boxes.answers = {MessageAnswer::Yes};
        // A No holds for that save only. With Yes the old text goes to the ".bak" and the file
        // gets the one new entry, its stretched mode written as 2.
        EXPECT_TRUE(SaveCandidateLists(h.context));
        EXPECT_EQ(files.Get(kGeneral), "C:\\PICS\\NEW.JPG2\r\n");
        EXPECT_EQ(files.Get(backup), c.list);
    }
}

TEST_F(StartupLoadingTest, AMusicListTheStartCouldNotReadIsReplacedOnlyWithTheUsersYes) {
    const std::string music = kFolder + "BGM_List.DAT";
    files.Put(kGeneral, "C:\\PICS\\A.BMP0\r\n");
    files.Put(music, "C:\\MIDI\\A.MID\r\n");
    files.SetUnreadable(music);
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    Harness h(files, registry, clock);
    h.loading.RunOnce();
    h.boxes.shown.clear();
    h.boxes.answers = {MessageAnswer::No};
    // False because the music list was left as it is. Only that list raises the question, since
    // the picture list was read at the start.
    EXPECT_FALSE(SaveCandidateLists(h.context));
    EXPECT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(files.Get(kGeneral), "C:\\PICS\\A.BMP0\r\n") << "the list that was read is saved";
    EXPECT_FALSE(files.Exists(kFolder + "BGM_List.bak"));
}

TEST_F(StartupLoadingTest, EmptyListWithoutAutoAddShowsBothMessages) {
    files.Put(kGeneral, "");
    registry.values["WallPaper"] = "C:\\PICS\\A.BMP";
    TSettings settings;
    settings.Auto_LADD = false;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    // The empty file is no read error, so the wallpaper is checked first and reported as not in
    // the list; the list, still empty, then brings the first-run message.
    EXPECT_EQ(h.Texts(), (std::vector<std::string>{kUpdateListMessage, kFirstRunMessage}));
}

TEST_F(StartupLoadingTest, WeekdayListOfTodayIsAppliedAtOnce) {
    clock.now.weekday = 3;  // Wednesday: day index 4
    files.Put(kFolder + "Wed_List.Dat", "C:\\PICS\\W1.JPG2\r\nC:\\PICS\\W2.JPG3\r\n");
    files.Put(kGeneral, "C:\\PICS\\G.JPG0\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\W2.JPG";
    TSettings settings;
    settings.UseWeekList = true;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    // The selector is the weekday plus 1, as 0 stands for the general list: Wednesday, 3, gives 4.
    EXPECT_EQ(h.lists.daySelector, 4);
    EXPECT_EQ(h.lists.weekPage.Count(), 2) << "the day selector loads the day into the weekday page";
    EXPECT_TRUE(h.lists.WeekListShown);
    // W2 is on the desktop and in the list, yet the day's list begins with its first entry.
    EXPECT_EQ(h.changedTo, std::vector<std::string>{"C:\\PICS\\W1.JPG"});
    EXPECT_TRUE(h.boxes.shown.empty());

    // Without today's file the general list is taken and the selector shows the general list.
    files.Remove(kFolder + "Wed_List.Dat");
    Harness other(files, registry, clock, settings);
    other.loading.RunOnce();
    EXPECT_EQ(other.lists.daySelector, 0);
    // The wallpaper is not in the general list: it is applied by the check and again as the first.
    EXPECT_EQ(other.changedTo, (std::vector<std::string>{"C:\\PICS\\G.JPG", "C:\\PICS\\G.JPG"}));
}

TEST_F(StartupLoadingTest, ComposedBitmapIsLookedUpByItsSourcePicture) {
    files.Put(kGeneral, "C:\\PICS\\A.JPG0\r\nC:\\PICS\\B.JPG3\r\n");
    registry.values["WallPaper"] = "c:\\vek\\vektemp.bmp";
    TSettings settings;
    // The wallpaper value names only the composed bitmap; which picture it came from, and in which
    // mode, is found in these two settings.
    settings.JPEGGIF = "c:\\pics\\b.jpg";
    settings.LastWPS = 3;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.lists.active.Current(), 1);
    EXPECT_EQ(h.lists.activeMode, TDisplayMode::Scaled);
    EXPECT_EQ(h.start.StartComposedSource, "C:\\PICS\\B.JPG");
    EXPECT_EQ(h.start.StartMode, 3);
}

TEST_F(StartupLoadingTest, ComposedBitmapWithAnUnknownSourceAddsThatPicture) {
    files.Put(kGeneral, "C:\\PICS\\A.JPG0\r\n");
    registry.values["WallPaper"] = "C:\\VEK\\VEKTEMP.BMP";
    TSettings settings;
    settings.JPEGGIF = "C:\\ELSEWHERE\\Z.JPG";
    settings.LastWPS = 2;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    EXPECT_EQ(h.Texts(), std::vector<std::string>{kWallpaperAddedMessage});
    // The source picture is added, not VEKTEMP.BMP, with LastWPS as its digit.
    EXPECT_EQ(h.lists.active.Line(1), "C:\\ELSEWHERE\\Z.JPG2");
    EXPECT_EQ(h.lists.active.Current(), 1);
}

// A box of the loading runs its own message loop; an activation arriving then must not load again.
TEST_F(StartupLoadingTest, ActivationDuringItsOwnMessageBoxDoesNothing) {
    // Answers each box after calling again, as if an activation arrived while the box is open.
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
    Harness h(files, registry, clock);
    // The chain inside h ends in its own boxes, so a second chain from held to loading is built
    // around these; h lends the rest, and its own loading is never run.
    HeldShowings held{boxes};
    ListServices services{files, h.codePage, clock, h.profile, registry, held};
    ListContext context{h.lists, h.settings, h.change.ComposedSourcePath, h.start.ProgramFolder, services};
    StartupLoading loading{h.settings, h.start,  h.change, context,
                           h.plugins,  h.random, held,     StartupActions{[] {}, [] {}}};
    // Set once loading exists, as it calls it. Were the inner call to load, its own box would call
    // again without end.
    boxes.again = [&] { loading.RunOnce(); };
    loading.RunOnce();
    EXPECT_EQ(boxes.count, 1);
    EXPECT_TRUE(loading.StartupDone());
}

// A hidden start at log-on shows nothing: what its loading would show waits, in its order, for the
// user's first opening of the window, and shows then, once.
TEST_F(StartupLoadingTest, AHiddenStartShowsWhatItsLoadingHeldOnceTheWindowIsFirstOpened) {
    struct Case {
        const char* name;
        std::optional<std::string> list;
        bool autoAdd;
        std::vector<std::string> texts;
        // Boxes already shown when the list window opened: 0 puts the window first, 1 the message.
        size_t boxesBeforeList;
    } cases[] = {
        {"first run: the list window, then the first-run message", std::nullopt, true, {kFirstRunMessage}, 0},
        {"the desktop's picture not in the list: the message, then the list window",
         "C:\\PICS\\A.BMP0\r\n",
         false,
         {kUpdateListMessage},
         1},
    };
    registry.values["WallPaper"] = "C:\\WINDOWS\\OTHER.BMP";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.list) files.Put(kGeneral, *c.list);
        TSettings settings;
        settings.Auto_LADD = c.autoAdd;
        Harness h(files, registry, clock, settings);
        h.loading.RunHidden();
        h.loading.RunOnce();  // a later activation neither loads again nor shows
        EXPECT_TRUE(h.loading.StartupDone());
        EXPECT_TRUE(h.boxes.shown.empty());
        EXPECT_EQ(h.shown, 0);

        // The first call empties what was held; the second must add neither a box nor a window.
        h.loading.ShowHeld();
        h.loading.ShowHeld();
        EXPECT_EQ(h.Texts(), c.texts);
        EXPECT_EQ(h.shown, 1);
        EXPECT_EQ(h.boxesBeforeList, c.boxesBeforeList);
        // What comes after the loading shows at once.
        h.held.Show(MessageKind::Warning, "later", MessageButtons::Ok);
        EXPECT_EQ(h.Texts().back(), "later");
    }
}

// The change the loading makes (a day's list starts with its first picture) may fail: a shown start
// shows that in the standard error box; a hidden one keeps it for the first opening.
TEST_F(StartupLoadingTest, AHiddenStartKeepsAnErrorThatEscapesItsLoading) {
    files.Put(kGeneral, "C:\\PICS\\G.JPG0\r\n");
    registry.values["WallPaper"] = "C:\\PICS\\G.JPG";
    TSettings settings;
    settings.UseWeekList = true;
    Harness h(files, registry, clock, settings);
    // The wallpaper is in the list, but with weekday lists on the first entry is applied all the
    // same; that change is the one that fails.
    h.changeFails = true;
    h.loading.RunHidden();
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_TRUE(h.loading.StartupDone());
    h.loading.ShowHeld();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "壁紙を変更できません。");
}

TEST_F(StartupLoadingTest, AutoRefreshThatCannotWriteKeepsTheListAndNamesTheFile) {
    const std::string original = "C:\\PICS\\A.JPG1\r\n";
    files.Put(kGeneral, original);
    files.Put("C:\\PICS\\A.JPG", "");
    // On disk but not in the list, so the refresh has something to add.
    files.Put("C:\\PICS\\B.BMP", "");
    files.SetReadOnly(kGeneral);  // as a full disk refuses it
    registry.values["WallPaper"] = "C:\\PICS\\A.JPG";
    TSettings settings;
    settings.AutoRefresh = true;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(h.boxes.shown[0].text, "C:\\VEK\\BMP_List.DAT に書き込めません");
    // The list stays as the file holds it: B is left out, so memory and disk agree.
    EXPECT_EQ(h.lists.active.Lines(), (std::vector<std::string>{"C:\\PICS\\A.JPG1"}));
    EXPECT_EQ(h.shown, 0) << "not the first-run path";
    EXPECT_EQ(files.Get(kGeneral), original);
    EXPECT_FALSE(files.Exists(kFolder + "BMP_List.bak"));
}

TEST_F(StartupLoadingTest, AutoRefreshRebuildsAndTheWeekdayPageShowsIt) {
    clock.now.weekday = 0;  // Sunday
    files.Put(kFolder + "Sun_List.Dat", "C:\\PICS\\A.JPG1\r\n");
    files.Put("C:\\PICS\\A.JPG", "");
    files.Put("C:\\PICS\\B.BMP", "");
    TSettings settings;
    settings.UseWeekList = true;
    settings.AutoRefresh = true;
    Harness h(files, registry, clock, settings);
    h.loading.RunOnce();
    // B, found beside A, joins with digit 1. The day's page must show the same lines as the active
    // list, and the old text goes to the ".bak".
    std::vector<std::string> rebuilt{"C:\\PICS\\A.JPG1", "C:\\PICS\\B.BMP1"};
    EXPECT_EQ(h.lists.active.Lines(), rebuilt);
    EXPECT_EQ(h.lists.weekPage.Lines(), rebuilt);
    EXPECT_EQ(files.Get(kFolder + "Sun_List.bak"), "C:\\PICS\\A.JPG1\r\n");
}

}  // namespace
}  // namespace vek
