/*
 * Checks how the screen saver picks its next picture, when a change is due, and how its music
 * moves on. A slide show is built over settings, fake files and a fake random source; LoadLists
 * must run before pictures are asked for, since it reads the candidate list and takes the current
 * wallpaper as the starting point. SelectNextPicture then gives an entry or nothing, and Tick says
 * whether a change is due. The music tests use no slide show: they call MusicTick on a music
 * object and its list, and end the piece by hand between ticks.
 */
#include "saver/slide_show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_music_device.h"
#include "support/fakes.h"

namespace vek {
namespace {

class SlideShowTest : public testing::Test {
protected:
    SlideShowTest() { settings.FOLDER = "C:\\DATA\\"; }

    // A general list of entries P0 .. P(n-1), each in mode 0; `missing` are listed without a file.
    void PutList(int n, std::vector<int> missing = {}, const std::string& file = "BMP_List.DAT") {
        std::string lines;
        for (int i = 0; i < n; ++i) {
            std::string path = Path(i);
            // The mode digit follows the path with no separator: entry 0 is the line
            // "C:\PICS\P0.BMP0".
            lines += path + "0\r\n";
            if (std::find(missing.begin(), missing.end(), i) == missing.end()) files.Put(path, "picture");
        }
        files.Put(settings.FOLDER + file, lines);
    }
    static std::string Path(int i) { return "C:\\PICS\\P" + std::to_string(i) + ".BMP"; }

    // The indexes of the next `count` pictures (-1 for none).
    std::vector<int> Shown(SlideShow& show, int count) {
        std::vector<int> shown;
        for (int i = 0; i < count; ++i) {
            auto entry = show.SelectNextPicture();
            shown.push_back(entry ? show.PictureIndex() : -1);
        }
        return shown;
    }

    TSettings settings;
    test::FakeFileSystem files;
    test::FakeRandom random;
    test::FakeCodePage codePage;
    LocalTime monday{2026, 12, 21, 1, 9, 0, 0};
};

TEST_F(SlideShowTest, ListOrderStartsAfterTheWallpapersEntryAndSkipsMissingFiles) {
    struct Case {
        const char* name;
        int count;
        std::vector<int> missing;
        std::string wallpaper;
        std::vector<int> shown;
    } cases[] = {
        {"wallpaper is entry 3 of 5", 5, {}, Path(3), {4, 0, 1, 2, 3, 4}},
        {"wallpaper in another case", 5, {}, "c:\\pics\\p3.bmp", {4, 0, 1, 2, 3, 4}},
        {"wallpaper not in the list", 5, {}, "C:\\OTHER.BMP", {1, 2, 3, 4, 0}},
        {"a path of 64 characters is never found", 5, {}, Path(3) + std::string(64, 'x'), {1, 2, 3}},
        {"entry 1 missing", 4, {1}, Path(0), {2, 3, 0, 2}},
        {"one entry shows again and again", 1, {}, Path(0), {0, 0, 0}},
        {"no file exists", 3, {0, 1, 2}, Path(0), {-1, -1}},
        {"an empty list", 0, {}, Path(0), {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pictures of an earlier case would otherwise still exist, and P1 would not be missing in
        // the case that leaves it out.
        files = test::FakeFileSystem();
        PutList(c.count, c.missing);
        SlideShow show(settings, files, random);
        show.LoadLists(monday, codePage, c.wallpaper);
        // With entry 1 missing and P0 as the wallpaper, the order steps over 1 to 2, then 3, 0,
        // and over 1 again to 2. A wallpaper that is not found counts like entry 0, so entry 1
        // comes first. Where no file exists the search must end after one turn and give none.
        EXPECT_EQ(Shown(show, static_cast<int>(c.shown.size())), c.shown);
    }
}

TEST_F(SlideShowTest, RandomOrderDrawsAPositionAndWalksOnOverMissingFiles) {
    settings.S_F_Flag = ChangeOrder::FromBits(5);
    PutList(4, {2});
    random.script = {3, 2, 3, 0};
    SlideShow show(settings, files, random);
    show.LoadLists(monday, codePage, Path(0));
    // Draw 2 hits the missing P2 and walks on to P3 without a new draw, which is why four pictures
    // take four draws. Repeats are allowed in this order.
    EXPECT_EQ(Shown(show, 4), (std::vector<int>{3, 3, 3, 0}));
    EXPECT_EQ(random.ranges, (std::vector<uint32_t>{4, 4, 4, 4}));
}

TEST_F(SlideShowTest, TheShuffledRoundShowsEachPictureOnceAndWritesNothing) {
    settings.S_F_Flag = ChangeOrder::FromBits(5, true);
    PutList(4, {2});
    random.script = {2, 0, 0, 0, 1};
    SlideShow show(settings, files, random);
    show.LoadLists(monday, codePage, Path(0));
    const int writes = files.writes;
    // The round draws P2, whose file is missing, and walks on to P3; P3 then comes once more in its
    // own turn, as the walk over a missing file may bring.
    EXPECT_EQ(Shown(show, 5), (std::vector<int>{3, 0, 1, 3, 1}));
    // Each draw is from the entries left in the round: 4, 3, 2, 1. The fifth starts a new round
    // over all but P3, the picture just shown, so it is from 3.
    EXPECT_EQ(random.ranges, (std::vector<uint32_t>{4, 3, 2, 1, 3}));
    EXPECT_EQ(files.writes, writes) << "the saver's round lasts for its run";
}

TEST_F(SlideShowTest, TodaysWeekdayListWinsWhenWeekdayListsAreOnAndItExists) {
    PutList(3);
    files.Put(settings.FOLDER + "Mon_List.Dat", "C:\\MONDAY.BMP4\r\n");
    files.Put("C:\\MONDAY.BMP", "picture");
    for (bool useWeekList : {false, true}) {
        settings.UseWeekList = useWeekList;
        SlideShow show(settings, files, random);
        show.LoadLists(monday, codePage, "");
        EXPECT_EQ(show.Candidates().Count(), useWeekList ? 1 : 3);
    }
    files.Remove(settings.FOLDER + "Mon_List.Dat");
    SlideShow show(settings, files, random);
    show.LoadLists(monday, codePage, "");
    EXPECT_EQ(show.Candidates().Count(), 3) << "a missing weekday file falls back to the general list";
}

TEST_F(SlideShowTest, AMissingOrBrokenListIsEmpty) {
    // The line ends in a letter, not a mode digit, and there is no music file; neither stops the
    // lists from loading as empty ones.
    files.Put(settings.FOLDER + "BMP_List.DAT", "C:\\NO_MODE_DIGIT.BMP\r\n");
    SlideShow show(settings, files, random);
    show.LoadLists(monday, codePage, "");
    EXPECT_TRUE(show.Candidates().Empty());
    EXPECT_TRUE(show.Music().Empty());
    EXPECT_FALSE(show.SelectNextPicture());
}

TEST_F(SlideShowTest, TheIntervalCountsTicksInOneByte) {
    struct Case {
        int interval;
        // An interval of 5 is due at tick 1 and at each fifth tick after it. With 0 the byte has
        // to wrap: 1 + 256 = 257, 257 + 256 = 513. A byte cannot reach 300, so that interval is
        // never due.
        std::vector<int> dueTicks;  // within the first 600
    } cases[] = {{5, {1, 6, 11}}, {1, {1, 2, 3}}, {0, {1, 257, 513}}, {300, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        SlideShow show(settings, files, random);
        settings.SS_C_TM = c.interval;  // read after the window exists
        show.LoadLists(monday, codePage, "");
        std::vector<int> due;
        for (int tick = 1; tick <= 600 && due.size() < 3; ++tick)
            if (show.Tick()) due.push_back(tick);
        EXPECT_EQ(due, c.dueTicks);
    }
}

TEST_F(SlideShowTest, MusicStartsWhenNothingPlaysAndMovesOnWhenAPieceEnds) {
    test::FakeMusicDevice device;
    device.present = {"C:\\A.MID", "C:\\C.MID"};
    TMusicList list;
    list.Assign({"C:\\A.MID", "C:\\B.MID", "C:\\C.MID"});
    SaverMusic music(list, MusicSearch{device, MusicOrder::Forward, true, nullptr}, 932);
    std::vector<std::string> played;
    for (int tick = 0; tick < 6; ++tick) {
        if (MusicTick(music, list)) played.push_back(music.CurrentMusicPath());
        device.EndPiece();
    }
    EXPECT_EQ(played,
              (std::vector<std::string>{"C:\\A.MID", "C:\\C.MID", "C:\\A.MID", "C:\\C.MID", "C:\\A.MID", "C:\\C.MID"}));
    // B was absent from the device: it is dropped within the tick that looks past it, so six ticks
    // still gave six pieces.
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"C:\\A.MID", "C:\\C.MID"}));

    device.present.clear();
    TMusicList gone;
    gone.Assign({"C:\\X.MID", "C:\\Y.MID"});
    SaverMusic none(gone, MusicSearch{device, MusicOrder::Random, false, &random}, 932);
    // The first tick still reports a result, that of the failed search; after it the music is
    // exhausted and the next tick gives nothing.
    EXPECT_TRUE(MusicTick(none, gone).has_value());
    EXPECT_TRUE(none.Exhausted());
    EXPECT_FALSE(MusicTick(none, gone).has_value()) << "nothing playable: no more music for the run";
}

TEST_F(SlideShowTest, APieceThatCannotBePlayedIsPassedOverForTheRun) {
    test::FakeMusicDevice device;
    device.present = {"C:\\A.MID", "C:\\BAD.MID", "C:\\TRACK.CDA", "C:\\C.MID"};
    device.unreadable = {"C:\\BAD.MID"};
    TMusicList list;
    list.Assign({"C:\\A.MID", "C:\\BAD.MID", "C:\\TRACK.CDA", "C:\\C.MID"});
    SaverMusic music(list, MusicSearch{device, MusicOrder::Forward, false, nullptr}, 932);
    std::vector<PlayOutcome> outcomes;
    for (int tick = 0; tick < 5; ++tick) {
        std::optional<PlayResult> result = MusicTick(music, list);
        // A piece that fails uses up its tick, unlike an absent one: the next tick goes on to the
        // entry after it.
        if (result) outcomes.push_back(result->outcome);
        device.EndPiece();
    }
    // A, the broken file, the CD entry without its two digits, C, A again.
    EXPECT_EQ(outcomes,
              (std::vector<PlayOutcome>{PlayOutcome::Playing, PlayOutcome::DeviceFailed, PlayOutcome::UnplayableKind,
                                        PlayOutcome::Playing, PlayOutcome::Playing}));
    EXPECT_EQ(list.Entries(), (std::vector<std::string>{"C:\\A.MID", "C:\\C.MID"}));
    EXPECT_EQ(device.played, (std::vector<std::string>{"C:\\A.MID", "C:\\C.MID", "C:\\A.MID"}));
}

}  // namespace
}  // namespace vek
