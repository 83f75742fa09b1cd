/*
 * Drives the wallpaper change from picking an entry to the call on the desktop, with fakes for
 * files, registry, screen and random numbers. A test fills the list, selects an entry, runs a
 * change through a context and reads the outcome from the shared fixture members. ChangeWallpaper
 * starts with the current entry, while the next and previous variants step first. State, list and
 * settings last from one change to the next within a test. A derived fixture repeats this with
 * several monitors and checks pixels of the composed file.
 */
#include "candidates/wallpaper_change.h"

#include <gtest/gtest.h>

#include "base/errors.h"
#include "picture/bmp_reader.h"
#include "picture/bmp_writer.h"
#include "support/bmp_builder.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek {
namespace {

class WallpaperChangeTest : public testing::Test {
protected:
    WallpaperChangeTest() { settings.Auto_LDel = false; }

    // Lines of the active list; `existing` names the paths whose files exist.
    void SetList(const std::vector<std::string>& lines, const std::vector<std::string>& existing = {}) {
        // A line is a path followed by its display mode as one digit: "C:\A.BMP0" has the path
        // "C:\A.BMP" and mode 0. The list is replaced, but files and pictures from earlier calls
        // stay in the fakes.
        list.Assign(lines);
        for (const auto& path : existing) {
            files.Put(path, test::SmallBmpFile());
            loader.pictures[path] = test::CoordinatePicture(40, 30);
        }
    }

    // The context refers to the fixture's members, not to copies: tests see syncCount reset and
    // the order flags rewritten here, and an older context sees settings changed later.
    ChangeContext Context() { return {state, list, syncCount, settings, false, services}; }
    void Change() {
        ChangeContext c = Context();
        ChangeWallpaper(c);
    }

    test::FakeFileSystem files;
    test::FixedScreen screen;
    test::MapPictureSource loader;
    test::FakeMessageBoxes messages;
    test::FakeCodePage codePage;
    test::FakeDesktopRegistry registry;
    test::FakeSystemParameters system;
    test::FakeRandom random;
    // Declared after the fakes because members are initialised in declaration order and this one
    // is built from them.
    ChangeServices services{{files, screen, loader, codePage, "C:\\VEK\\"}, messages, registry, system, random};
    WallpaperChangeState state;
    TCandidateList list;
    // Not zero, so that a counter reset by a successful change can be told from one left alone by
    // a failed change.
    int syncCount = 5;
    TSettings settings;
};

// Checks the stepping alone, without files or desktop. The order is a set of bits: 1 is random, 2
// backward, 4 forward, so 5 is random with forward and the random bit decides. Position -1 means
// nothing selected; from there forward gives 0 and backward the last entry.
TEST_F(WallpaperChangeTest, SelectNextFollowsTheOrder) {
    struct Case {
        const char* name;
        uint8_t order;
        int count;
        int current;
        std::vector<uint32_t> draws;
        int expected;
    };
    const Case cases[] = {
        {"forward", 4, 3, 0, {}, 1},
        {"forward wraps at the last", 4, 3, 2, {}, 0},
        {"forward from nothing", 4, 3, -1, {}, 0},
        {"backward", 2, 3, 2, {}, 1},
        {"backward from the first", 2, 3, 0, {}, 2},
        {"backward from nothing", 2, 3, -1, {}, 2},
        {"random", 1, 5, 1, {3}, 3},
        {"random may stay", 1, 5, 1, {1}, 1},
        {"random with one entry", 1, 1, 0, {0}, 0},
        {"random wins over forward", 5, 5, 1, {4}, 4},
        {"random on an empty list selects nothing", 1, 0, -1, {}, -1},
        {"no order flag keeps the position", 0, 3, 1, {}, 1},
        {"forward on an empty list", 4, 0, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines;
        for (int i = 0; i < c.count; ++i) lines.push_back("C:\\P" + std::to_string(i) + ".BMP0");
        list.Assign(lines);
        list.Select(c.current);
        random.script.assign(c.draws.begin(), c.draws.end());
        random.ranges.clear();
        SelectNextCandidate(ChangeOrder::FromBits(c.order), list, random, state.Round);
        EXPECT_EQ(list.Current(), c.expected);
        // One draw over the whole list, the current entry included: with 5 entries the range must
        // be 5, and drawing 1 at position 1 stays there.
        if (!c.draws.empty()) EXPECT_EQ(random.ranges, std::vector<uint32_t>{static_cast<uint32_t>(c.count)});
    }
}

// The search begins at the current entry. Skipping from 2 finds C missing, wraps to 0 and applies
// A. Deleting from 1 removes B, tries C, which has moved up to index 1, removes it too and ends at
// A.
TEST_F(WallpaperChangeTest, MissingFilesAreSkippedOrDeleted) {
    struct Case {
        const char* name;
        bool autoDelete;
        int start;
        std::string applied;
        std::vector<std::string> pathsAfter;
        int currentAfter;
    };
    const Case cases[] = {
        {"skipped, wrapping", false, 2, "C:\\A.BMP", {"C:\\A.BMP", "C:\\B.BMP", "C:\\C.BMP"}, 0},
        {"skipped from nothing", false, -1, "C:\\A.BMP", {"C:\\A.BMP", "C:\\B.BMP", "C:\\C.BMP"}, 0},
        {"deleted: the entry that moves up is tried", true, 1, "C:\\A.BMP", {"C:\\A.BMP"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = {};
        SetList({"C:\\A.BMP0", "C:\\B.BMP0", "C:\\C.BMP0"}, {"C:\\A.BMP"});
        list.Select(c.start);
        settings.Auto_LDel = c.autoDelete;
        Change();
        EXPECT_TRUE(state.WallpaperApplied);
        EXPECT_EQ(system.wallpaper, c.applied);
        EXPECT_EQ(list.Paths(), c.pathsAfter);
        EXPECT_EQ(list.Current(), c.currentAfter);
    }
}

// A search through nothing but missing files must end. The first step goes from 7 to 8; with
// deletion off, 2000 further steps lead back to 8, and with deletion on the list shrinks to 0.
// Both runs end in a warning, not an exception.
TEST_F(WallpaperChangeTest, NoExistingFileEndsWithAMessageAndLeavesTheDesktop) {
    std::vector<std::string> lines;
    for (int i = 0; i < 2000; ++i) lines.push_back("C:\\GONE\\P" + std::to_string(i) + ".JPG2");
    for (bool autoDelete : {false, true}) {
        SCOPED_TRACE(autoDelete ? "Auto_LDel on" : "Auto_LDel off");
        SetList(lines);
        list.Select(7);
        settings.Auto_LDel = autoDelete;
        messages.shown.clear();
        ChangeContext c = Context();
        ChangeToNextWallpaper(c);
        EXPECT_FALSE(state.WallpaperApplied);
        EXPECT_TRUE(system.wallpaperCalls.empty());
        EXPECT_EQ(registry.writes, 0);
        ASSERT_EQ(messages.shown.size(), 1u) << "told once, also when the retry follows";
        EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
        EXPECT_EQ(list.Count(), autoDelete ? 0 : 2000);
        if (!autoDelete) EXPECT_EQ(list.Current(), 8) << "one pass brings the search back where it started";
    }
}

// An unreachable file is not treated as a missing one: with Auto_LDel on, the search deletes
// GONE.JPG but passes over the two share entries and keeps them.
TEST_F(WallpaperChangeTest, CandidatesThatCannotBeReachedAreNamedAndNeverDeleted) {
    const std::string share = "\\\\PHOTOS\\SHARE\\";
    settings.Auto_LDel = true;
    // One reachable picture after them: it is applied, and the missing one is deleted as before.
    SetList({share + "A.JPG2", share + "B.JPG2", "C:\\GONE.JPG2", "C:\\HERE.BMP0"}, {"C:\\HERE.BMP"});
    files.SetUnreachable(share + "A.JPG", "エラー 53");
    files.SetUnreachable(share + "B.JPG", "エラー 53");
    list.Select(0);
    ChangeContext c = Context();
    ChangeWallpaper(c);
    RetryAfterFailedChange(c);
    EXPECT_EQ(system.wallpaper, "C:\\HERE.BMP");
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{share + "A.JPG", share + "B.JPG", "C:\\HERE.BMP"}));
    ASSERT_EQ(messages.shown.size(), 1u) << "the first one is named, once";
    EXPECT_EQ(messages.shown[0].text,
              "画像ファイル \\\\PHOTOS\\SHARE\\A.JPG に今は届きません (エラー 53)。候補はリストに残します。");

    // Nothing reachable at all: nothing is deleted, by the search or by the retry.
    messages.shown.clear();
    SetList({share + "A.JPG2", share + "B.JPG2"});
    list.Select(0);
    ChangeContext again = Context();
    ChangeToNextWallpaper(again);
    EXPECT_FALSE(state.WallpaperApplied);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(messages.shown.size(), 2u) << "the share named, then that no candidate could be used";
}

TEST_F(WallpaperChangeTest, EmptyListIsAClearError) {
    EXPECT_THROW(Change(), VekError);
    EXPECT_FALSE(state.WallpaperApplied);

    // Retrying with every change refused deletes down to nothing, then says so.
    SetList({"C:\\A.BMP0", "C:\\B.BMP0"}, {"C:\\A.BMP", "C:\\B.BMP"});
    list.Select(0);
    settings.Auto_LDel = true;
    // The files exist but the desktop turns each change down, so the first change reports failure
    // through WallpaperApplied alone. The retry then deletes both entries and throws once the list
    // is empty.
    system.refuse = true;
    ChangeContext c = Context();
    ChangeWallpaper(c);
    EXPECT_FALSE(state.WallpaperApplied);
    EXPECT_EQ(syncCount, 5) << "a failed change leaves SyncCount";
    EXPECT_THROW(RetryAfterFailedChange(c), VekError);
    EXPECT_TRUE(list.Empty());
}

// Deleting D at index 3 leaves A, B, C, E. With forward alone the position steps back to 2, so
// that the next step lands on E instead of passing over it. With backward it stays at 3, from
// where the next step gives C, the entry before the deleted one. With the random bit it also
// stays, since the next position is drawn.
TEST_F(WallpaperChangeTest, DeleteCurrentKeepsTheForwardStepOnTheFollowingEntry) {
    for (auto [order, expected] : {std::pair{4, 2}, {5, 3}, {2, 3}}) {
        SCOPED_TRACE(testing::Message() << "order " << order);
        SetList({"A0", "B0", "C0", "D0", "E0"});
        list.Select(3);
        DeleteCurrentCandidate(ChangeOrder::FromBits(order), list);
        EXPECT_EQ(list.Count(), 4);
        EXPECT_EQ(list.Current(), expected);
    }
    SetList({"A0", "B0"});
    list.Select(0);
    DeleteCurrentCandidate(ChangeOrder(), list);
    EXPECT_EQ(list.Current(), -1) << "nothing selected; the next forward step gives the first";
}

// Previous replaces the flags, turning 5 into 2, while next adds the forward bit to what is set,
// turning 1 into 5. Both rewrite the stored settings, not just the order of one change.
TEST_F(WallpaperChangeTest, PreviousMakesTheOrderBackwardOnlyAndNextAddsForward) {
    SetList({"C:\\A.BMP0", "C:\\B.BMP0", "C:\\C.BMP0"}, {"C:\\A.BMP", "C:\\B.BMP", "C:\\C.BMP"});
    list.Select(0);
    settings.S_F_Flag = ChangeOrder::FromBits(5);
    ChangeContext c = Context();
    ChangeToPreviousWallpaper(c);
    EXPECT_EQ(settings.S_F_Flag.Bits(), 2);
    EXPECT_EQ(system.wallpaper, "C:\\C.BMP");
    SelectNextCandidate(settings.S_F_Flag, list, random, state.Round);
    EXPECT_EQ(list.Current(), 1) << "later timer changes also run backward";

    settings.S_F_Flag = ChangeOrder::FromBits(1);
    random.script = {0};
    ChangeToNextWallpaper(c);
    EXPECT_EQ(settings.S_F_Flag.Bits(), 5);
}

// The rows must run in order, as each one builds on the mode applied before it. A mode that
// differs from LastAppliedMode brings new registry values and sendChange; the same mode brings
// neither. Separately, a BMP in mode 0 or 1 is handed over as its own file, while the other
// pictures are composed into VEKTEMP.BMP.
TEST_F(WallpaperChangeTest, HandsTheDesktopTheFileAndWritesTheRegistryOnlyForANewMode) {
    const std::string longPath = "C:\\" + std::string(150, 'D') + "\\PICTURE.PNG";
    SetList({"C:\\A.BMP0", "C:\\B.PNG1", "C:\\C.BMP1", "C:\\D.PNG2", "C:\\E.PNG3", longPath + "3"},
            {"C:\\A.BMP", "C:\\B.PNG", "C:\\C.BMP", "C:\\D.PNG", "C:\\E.PNG", longPath});
    // Centred is mode 0, so the first row counts as no change of mode, and a write would show by
    // replacing an X.
    state.LastAppliedMode = TDisplayMode::Centred;
    registry.values = {{"TileWallPaper", "X"}, {"WallPaperStyle", "X"}};
    struct Step {
        int index;
        std::string handedOver;
        bool sendChange;
        std::string tile;  // the registry values after the change
        bool composed;
    };
    const Step steps[] = {
        {0, "C:\\A.BMP", false, "X", false},            // mode 0 as last time: no registry write
        {1, "C:\\VEK\\VEKTEMP.BMP", true, "1", true},   // tiled JPEG-like picture: composed
        {2, "C:\\C.BMP", false, "1", false},            // tiled BMP, same mode: the file itself
        {3, "C:\\VEK\\VEKTEMP.BMP", true, "0", true},   // stretched
        {4, "C:\\VEK\\VEKTEMP.BMP", true, "0", true},   // 2 to 3 still rewrites "0"
        {5, "C:\\VEK\\VEKTEMP.BMP", false, "0", true},  // a long source path is read whole
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "entry " << s.index);
        int writesBefore = files.writes;
        syncCount = 3;
        list.Select(s.index);
        Change();
        ASSERT_TRUE(state.WallpaperApplied);
        ASSERT_FALSE(system.wallpaperCalls.empty());
        EXPECT_EQ(system.wallpaperCalls.back().path, s.handedOver);
        EXPECT_EQ(system.wallpaperCalls.back().sendChange, s.sendChange);
        EXPECT_EQ(registry.values["TileWallPaper"], s.tile);
        EXPECT_EQ(registry.values["WallPaperStyle"], s.tile);
        EXPECT_EQ(files.writes > writesBefore, s.composed) << "VEKTEMP.BMP is written only when composed";
        EXPECT_EQ(state.CurrentMode, list.Mode(s.index));
        EXPECT_EQ(state.LastAppliedMode, state.CurrentMode);
        EXPECT_EQ(syncCount, 0);
        if (s.composed) EXPECT_EQ(state.ComposedSourcePath, list.Path(s.index));
    }
    EXPECT_EQ(loader.loaded.back(), longPath);
}

// The desktop shows a plain colour, and says nothing, for a bitmap it cannot read: such a file is
// named as in the other modes, the desktop keeps its wallpaper and the candidate stays in the list.
TEST_F(WallpaperChangeTest, ABitmapTheDesktopCouldNotReadIsNamedAndKept) {
    const std::string good = test::SmallBmpFile();
    std::string farPixels = good;
    farPixels[10] = '\x7F';  // the pixels' offset, past the end of the file
    // The length 4 is spelled out because the row data contains zero bytes; without it the string
    // would stop after the first byte.
    const std::string rle = test::MakeBmp({.width = 2,
                                           .height = 1,
                                           .bitCount = 8,
                                           .compression = 1,
                                           .coloursUsed = 1,
                                           .palette = {{0, 0, 0}},
                                           .pixels = std::string("\2\0\0\1", 4)});
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    const Case cases[] = {
        {"a GIF renamed", "GIF89a\2\0\1\0", false},
        {"empty", "", false},
        {"the header cut", good.substr(0, 30), false},
        {"the rows cut", good.substr(0, good.size() - 4), false},
        {"pixels past the end", farPixels, false},
        {"a whole bitmap", good, true},
        {"compressed rows, which only reading tells", rle, true},
    };
    for (const Case& c : cases) {
        // In modes 0 and 1 a bitmap goes to the desktop as its own file, so the change has to
        // check the content before handing it over.
        for (int mode : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", mode " << mode);
            SetList({"C:\\P\\A.BMP" + std::to_string(mode), "C:\\P\\B.BMP0"}, {"C:\\P\\B.BMP"});
            files.Put("C:\\P\\A.BMP", c.bytes);
            list.Select(1);
            // Deletion is on to show that an unreadable file, unlike a missing one, is not removed
            // by it. The search also stops there and does not go on to B.
            settings.Auto_LDel = true;
            system.wallpaperCalls.clear();
            messages.shown.clear();
            ChangeContext context = Context();
            ChangeToNextWallpaper(context);
            EXPECT_EQ(state.WallpaperApplied, c.readable);
            EXPECT_EQ(system.wallpaperCalls.size(), c.readable ? 1u : 0u);
            EXPECT_EQ(list.Count(), 2) << "the candidate stays";
            EXPECT_EQ(list.Current(), 0);
            if (c.readable) {
                EXPECT_TRUE(messages.shown.empty());
                continue;
            }
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text.find("画像ファイルを読み込めませんでした。\nC:\\P\\A.BMP\n"), 0u)
                << messages.shown[0].text;
        }
    }
}

TEST_F(WallpaperChangeTest, ABitmapPathTooLongForTheDesktopIsComposedInstead) {
    // The desktop takes at most 259 characters; this bitmap in mode 0 or 1 would not be shown at all.
    const std::string longBmp = "C:\\" + std::string(300, 'D') + "\\A.BMP";
    SetList({longBmp + "0", "C:\\SHORT.BMP0"}, {"C:\\SHORT.BMP"});
    test::DibSpec dib{.width = 2, .height = 2, .bitCount = 24, .pixels = test::PackRows(24, 2, {0, 0, 0, 0}, false)};
    files.Put(longBmp, test::MakeBmp(dib));
    state.LastAppliedMode = TDisplayMode::Centred;
    list.Select(0);
    Change();
    ASSERT_TRUE(state.WallpaperApplied);
    EXPECT_EQ(system.wallpaperCalls.back().path, "C:\\VEK\\VEKTEMP.BMP");
    EXPECT_EQ(state.ComposedSourcePath, longBmp);
    EXPECT_TRUE(messages.shown.empty());
    list.Select(1);
    Change();
    EXPECT_EQ(system.wallpaperCalls.back().path, "C:\\SHORT.BMP") << "a short one still goes as it is";
}

// A PNG in mode 2 has to be composed, so the write comes before the desktop call. If a failed
// write did not stop the change, the desktop would be given an old or absent file.
TEST_F(WallpaperChangeTest, UnwritableVektempStopsTheChangeBeforeTheDesktop) {
    SetList({"C:\\B.PNG2"}, {"C:\\B.PNG"});
    files.SetReadOnly("C:\\VEK\\VEKTEMP.BMP");
    EXPECT_THROW(Change(), VekError);
    EXPECT_TRUE(system.wallpaperCalls.empty());
    EXPECT_FALSE(state.WallpaperApplied);
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// Two monitors side by side; A red, B missing, C green, D blue, all stretched.
class SeveralMonitorsChangeTest : public WallpaperChangeTest {
protected:
    SeveralMonitorsChangeTest() {
        // Each monitor is x, y, width and height, so the two make an area of 80 by 30 with the
        // border between columns 39 and 40.
        screen.facts.monitors = {{0, 0, 40, 30}, {40, 0, 40, 30}};
        SetList({"C:\\A.PNG2", "C:\\B.PNG2", "C:\\C.PNG2", "C:\\D.PNG2"}, {"C:\\A.PNG", "C:\\C.PNG", "C:\\D.PNG"});
        // Must follow SetList, which stores a coordinate picture for each existing path. One flat
        // colour per file lets a single pixel tell which picture a monitor shows.
        loader.pictures["C:\\A.PNG"] = test::FlatPicture(8, 8, kRed);
        loader.pictures["C:\\C.PNG"] = test::FlatPicture(8, 8, kGreen);
        loader.pictures["C:\\D.PNG"] = test::FlatPicture(8, 8, kBlue);
        list.Select(0);
    }
    // Reads back what the change wrote. A file that does not decode yields a default Bitmap, so
    // check the size before looking at pixels.
    Bitmap Composed() {
        std::optional<Bitmap> bitmap = DecodeBmp(files.Get("C:\\VEK\\VEKTEMP.BMP"), nullptr);
        return bitmap ? std::move(*bitmap) : Bitmap();
    }
    static constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};
};

// The primary shows A, index 0, in each row. Going forward, the second monitor finds B missing and
// shows C; going backward, it wraps to D. With order 5 no draw is scripted and it still gets C.
// Same and Span both give red: one repeats A, the other stretches it over the 80 columns.
TEST_F(SeveralMonitorsChangeTest, ThePrimaryShowsTheCurrentEntryAndTheOthersFollowByTheChoice) {
    struct Case {
        const char* name;
        MonitorChoice choice;
        int order;
        Rgb secondary;
    };
    const Case cases[] = {
        {"each its own, forward: the missing B is passed over", MonitorChoice::EachOwn, 4, kGreen},
        {"each its own, backward: the entry before, wrapping", MonitorChoice::EachOwn, 2, kBlue},
        {"each its own, random: the list's next", MonitorChoice::EachOwn, 5, kGreen},
        {"the same", MonitorChoice::Same, 4, kRed},
        {"across both", MonitorChoice::Span, 4, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.Monitors = c.choice;
        settings.S_F_Flag = ChangeOrder::FromBits(c.order);
        registry.values.clear();
        Change();
        ASSERT_TRUE(state.WallpaperApplied);
        Bitmap composed = Composed();
        ASSERT_EQ(composed.Width(), 80);
        ASSERT_EQ(composed.Height(), 30);
        // Opposite corners of each monitor, columns 0 to 39 and 40 to 79, show that its picture
        // reaches its edges and stops at the border.
        EXPECT_EQ(composed.PixelAt(0, 0), kRed);
        EXPECT_EQ(composed.PixelAt(39, 29), kRed);
        EXPECT_EQ(composed.PixelAt(40, 0), c.secondary);
        EXPECT_EQ(composed.PixelAt(79, 29), c.secondary);
        // The desktop tiles the file from the primary's corner; it is set every time.
        EXPECT_EQ(registry.values["TileWallPaper"], "1");
        EXPECT_EQ(registry.values["WallPaperStyle"], "0");
        EXPECT_EQ(system.wallpaperCalls.back().path, "C:\\VEK\\VEKTEMP.BMP");
        EXPECT_TRUE(system.wallpaperCalls.back().sendChange);
        // The primary's entry stays the current one for everything else.
        EXPECT_EQ(list.Current(), 0);
        EXPECT_EQ(state.ComposedSourcePath, "C:\\A.PNG");
        EXPECT_EQ(state.CurrentMode, TDisplayMode::Stretched);
        EXPECT_EQ(list.Count(), 4) << "a missing entry that another monitor passes over stays";
    }
}

// The mode is stretched both times, so comparing modes alone would skip the registry write. The
// first change leaves "1" for tiling, and the second has to put "0" back for the single screen.
TEST_F(SeveralMonitorsChangeTest, AOneScreenChangeAfterwardsWritesItsOwnStyleAgain) {
    Change();
    screen.facts.monitors.clear();
    registry.values.clear();
    Change();
    EXPECT_EQ(registry.values["TileWallPaper"], "0");
    EXPECT_EQ(registry.values["WallPaperStyle"], "0");
    EXPECT_EQ(Composed().Width(), 800) << "the one screen's composition";
}

// On one screen a BMP in mode 0 goes to the desktop as it is; with three monitors it is composed.
// B is missing, so A is the only usable picture and serves each monitor.
TEST_F(SeveralMonitorsChangeTest, ABitmapCentredIsComposedTooAndTooFewPicturesComeRound) {
    screen.facts.monitors.push_back({80, 0, 40, 30});
    SetList({"C:\\A.BMP0", "C:\\B.PNG2"}, {"C:\\A.BMP"});
    // Replaces the bytes SetList stored. At 40 by 30 the picture is exactly as large as a monitor,
    // so centring leaves no background around it.
    files.Put("C:\\A.BMP", EncodeBmp(test::FlatPicture(40, 30, kGreen)));
    list.Select(0);
    Change();
    ASSERT_TRUE(state.WallpaperApplied);
    EXPECT_EQ(system.wallpaperCalls.back().path, "C:\\VEK\\VEKTEMP.BMP");
    Bitmap composed = Composed();
    ASSERT_EQ(composed.Width(), 120);
    for (int x : {0, 40, 119}) EXPECT_EQ(composed.PixelAt(x, 15), kGreen) << x;
}

}  // namespace
}  // namespace vek
