/*
 * Checks how music entries are classified, played and stepped through, using a fake device that
 * logs its commands. MusicPlayer opens, plays and closes one piece at a time, and SkipMissingMusic
 * moves a list's selection to an entry that exists. ChangerMusic and SaverMusic combine playing
 * with such stepping: the first reports problems in message boxes, the second is driven by
 * ChooseNextMusic followed by StartSelectedMusic. Files exist for the fake only when named in
 * device.present.
 */
#include <gtest/gtest.h>

#include "music/changer_music.h"
#include "music/music_player.h"
#include "music/music_search.h"
#include "music/saver_music.h"
#include "support/fake_music_device.h"
#include "support/fakes.h"

namespace vek {
namespace {

using Log = std::vector<std::string>;

// The track number is the two characters before .CDA, and both must be digits: TRACK05 gives 5,
// while TRACK5 ends in K5 and gives none. A folder named MID.MID does not make SONG a MIDI file.
TEST(MusicKind, ByExtensionAndTrackDigits) {
    struct Case {
        const char* path;
        MusicKind kind;
        std::optional<int> track;
    } cases[] = {
        {"C:\\MUSIC\\SONG.MID", MusicKind::Midi, std::nullopt},
        {"c:\\music\\song.mid", MusicKind::Midi, std::nullopt},
        {"C:\\MUSIC\\SONG.WAV", MusicKind::Other, std::nullopt},
        {"C:\\MID.MID\\SONG", MusicKind::Other, std::nullopt},
        {"D:\\TRACK05.CDA", MusicKind::CdTrack, 5},
        {"D:\\Track12.cda", MusicKind::CdTrack, 12},
        {"1.CDA", MusicKind::CdTrack, std::nullopt},  // shorter than six characters
        {"D:\\TRACKAB.CDA", MusicKind::CdTrack, std::nullopt},
        {"D:\\TRACK5.CDA", MusicKind::CdTrack, std::nullopt},  // "K5" is not two digits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(KindOfMusic(c.path, 932), c.kind);
        if (c.kind == MusicKind::CdTrack) EXPECT_EQ(CdTrackNumber(c.path), c.track);
    }
}

// Each test gets a new device and player, so the log starts empty.
class Player : public ::testing::Test {
protected:
    test::FakeMusicDevice device;
    MusicPlayer player{device, 932};
};

TEST_F(Player, MidiFilePlaysOnTheSequencerWithoutWaiting) {
    device.present = {"C:\\M\\SONG.MID"};
    EXPECT_EQ(player.Play("C:\\M\\SONG.MID").outcome, PlayOutcome::Playing);
    EXPECT_TRUE(player.MusicPlaying());
    EXPECT_EQ(device.log, (Log{"open sequencer C:\\M\\SONG.MID", "play"}));
    // A piece that ends by itself leaves the device open, which is why the next Play has to close
    // it first.
    device.EndPiece();
    EXPECT_EQ(player.Mode(), MusicMode::Stopped);
    EXPECT_TRUE(player.MusicPlaying());  // stays set after the piece has ended by itself
}

// A track plays up to the start of the next one, so track 5 of 10 plays to 6. The last track has
// no next one, so the command carries no end, as for 5 of 5 or 12 of 12.
TEST_F(Player, CdTrackPlaysToTheNextTrackOrToTheEndOfTheDisc) {
    struct Case {
        uint32_t tracks;
        const char* path;
        const char* play;
    } cases[] = {
        {5, "D:\\TRACK05.CDA", "play"},
        {10, "D:\\TRACK05.CDA", "play to 6"},
        {12, "D:\\Track12.cda", "play"},
        {12, "D:\\Track01.cda", "play to 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + std::string(" of ") + std::to_string(c.tracks));
        test::FakeMusicDevice cd;
        // A fresh device per case keeps the log to one piece, so its last line is the play
        // command.
        cd.tracks = c.tracks;
        MusicPlayer cdPlayer(cd, 932);
        EXPECT_EQ(cdPlayer.Play(c.path).outcome, PlayOutcome::Playing);
        EXPECT_EQ(cd.log.back(), c.play);
        EXPECT_TRUE(cdPlayer.MusicPlaying());
    }
}

TEST_F(Player, EntriesThatCannotBePlayedTouchNoDevice) {
    for (const char* path : {"C:\\M\\SONG.WAV", "1.CDA", "D:\\TRACKAB.CDA"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(player.Play(path).outcome, PlayOutcome::UnplayableKind);
        EXPECT_FALSE(player.MusicPlaying());
    }
    EXPECT_TRUE(device.log.empty());
}

TEST_F(Player, DeviceFailuresCarryTheDeviceTextAndLeaveNothingOpen) {
    device.present = {"C:\\M\\BROKEN.MID", "C:\\M\\SONG.MID"};
    device.unreadable = {"C:\\M\\BROKEN.MID"};
    struct Case {
        const char* path;
        bool refusePlay;
        uint32_t code;
    } cases[] = {
        {"C:\\M\\GONE.MID", false, 275},
        {"C:\\M\\BROKEN.MID", false, 296},
        {"D:\\TRACK01.CDA", false, 266},  // no disc drive
        {"C:\\M\\SONG.MID", true, 274},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // In the last case the open succeeds and only the play is refused, so the player has to
        // close the device itself.
        device.refusePlay = c.refusePlay;
        const PlayResult result = player.Play(c.path);
        EXPECT_EQ(result.outcome, PlayOutcome::DeviceFailed);
        EXPECT_EQ(result.error.code, c.code);
        EXPECT_FALSE(result.error.text.empty());
        EXPECT_FALSE(player.MusicPlaying());
        EXPECT_FALSE(device.IsOpen());
    }
}

TEST_F(Player, TheDeviceOfThePreviousPieceIsClosedBeforeTheNextOpen) {
    device.present = {"C:\\M\\A.MID", "C:\\M\\B.MID"};
    device.tracks = 3;
    player.Play("C:\\M\\A.MID");
    device.EndPiece();  // ended by itself: still open, MusicPlaying still set
    player.Play("C:\\M\\B.MID");
    player.Play("D:\\TRACK02.CDA");
    // A has already ended, so it is closed without a stop; B is still playing and gets stop, then
    // close. With three tracks, track 2 seeks to 2 and plays to 3.
    EXPECT_EQ(device.opensWhileOpen, 0);
    EXPECT_EQ(device.log, (Log{"open sequencer C:\\M\\A.MID", "play", "close", "open sequencer C:\\M\\B.MID", "play",
                               "stop", "close", "open cdaudio", "seek 2", "play to 3"}));
}

TEST_F(Player, StopMusicStopsAndClosesOnlyWhatPlays) {
    player.StopMusic();
    EXPECT_TRUE(device.log.empty());
    device.present = {"C:\\M\\A.MID"};
    player.Play("C:\\M\\A.MID");
    player.StopMusic();
    EXPECT_FALSE(player.MusicPlaying());
    EXPECT_EQ(device.log, (Log{"open sequencer C:\\M\\A.MID", "play", "stop", "close"}));
    // The first stop cleared MusicPlaying, so a second one sends nothing.
    player.StopMusic();
    EXPECT_EQ(device.log.size(), 4u);
}

TMusicList ListOf(std::initializer_list<const char*> entries, int selected) {
    TMusicList list;
    for (const char* e : entries) list.Add(e);
    list.Select(selected);
    return list;
}

// The search starts at the selection, goes round once and, with drop on, removes only the entries
// it passed. Starting at C with only A present, C is dropped and A is found before B is looked at,
// so B stays though it is missing. Dropping shifts indexes: C, found at 2, ends up at 0 once A and
// B are gone.
TEST(SkipMissingMusic, OnePassForwardWithAndWithoutDropping) {
    struct Case {
        const char* name;
        std::set<std::string> present;
        int start;
        bool drop;
        bool found;
        int selected;
        std::vector<std::string> left;
    } cases[] = {
        {"selected present", {"B"}, 1, true, true, 1, {"A", "B", "C"}},
        {"skips to the next", {"C"}, 1, false, true, 2, {"A", "B", "C"}},
        {"drops what it passed", {"C"}, 0, true, true, 0, {"C"}},
        {"wraps from the last", {"A"}, 2, false, true, 0, {"A", "B", "C"}},
        {"wraps and drops the last", {"A"}, 2, true, true, 0, {"A", "B"}},
        {"wraps and drops both sides", {"B"}, 2, true, true, 0, {"B"}},
        {"none present, kept", {}, 1, false, false, -1, {"A", "B", "C"}},
        {"none present, dropped", {}, 1, true, false, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FakeMusicDevice device;
        device.present = {c.present.begin(), c.present.end()};
        TMusicList list = ListOf({"A", "B", "C"}, c.start);
        // Forward order draws no numbers, so the random source may be null.
        EXPECT_EQ(SkipMissingMusic(list, {device, MusicOrder::Forward, c.drop, nullptr}), c.found);
        EXPECT_EQ(list.Current(), c.selected);
        EXPECT_EQ(list.Entries(), c.left);
    }
}

TEST(SkipMissingMusic, RandomOrderTriesEachEntryOnceAndEnds) {
    test::FakeRandom random;
    random.script = {0, 0, 0, 0, 0};
    test::FakeMusicDevice device;
    TMusicList list = ListOf({"A", "B", "C", "D"}, 3);
    EXPECT_FALSE(SkipMissingMusic(list, {device, MusicOrder::Random, false, &random}));
    // The selected D is tried first without a draw. The draws then cover the 3, 2 and 1 entries
    // left, so the search ends after four tries even though the script keeps returning 0.
    EXPECT_EQ(random.ranges, (std::vector<uint32_t>{3, 2, 1}));  // only entries not yet tried

    device.present = {"D"};
    random.script = {2};
    list.Select(0);
    EXPECT_TRUE(SkipMissingMusic(list, {device, MusicOrder::Random, false, &random}));
    EXPECT_EQ(list.Current(), 3);  // the third untried entry of B, C, D
}

class ChangerMusicTest : public ::testing::Test {
protected:
    ChangerMusicTest() { settings.Auto_LDel = false; }
    TSettings settings;
    TMusicList list = ListOf({"C:\\M\\A.MID", "C:\\M\\B.MID", "C:\\M\\C.WAV"}, -1);
    test::FakeMusicDevice device;
    test::FakeMessageBoxes boxes;
    // Sees later changes to the settings: a test can switch Auto_LDel on after this object exists.
    ChangerMusic music{list, settings, device, boxes, 932};
};

TEST_F(ChangerMusicTest, NothingSelectedIsToldAndNothingPlays) {
    EXPECT_EQ(music.PlaySelectedMusic(), MusicStart::NothingSelected);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "テスト演奏したいファイルを選んでください。");
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Information);
    EXPECT_TRUE(device.log.empty());
}

TEST_F(ChangerMusicTest, AMissingSelectionPlaysTheNextPresentEntryAndDropsItWithAutoLDel) {
    settings.Auto_LDel = true;
    device.present = {"C:\\M\\B.MID"};
    list.Select(0);
    EXPECT_EQ(music.PlaySelectedMusic(), MusicStart::Playing);
    EXPECT_EQ(device.played, (Log{"C:\\M\\B.MID"}));
    // A was passed and dropped. C.WAV is missing too, but the search ended at B and did not reach
    // it.
    EXPECT_EQ(list.Entries(), (Log{"C:\\M\\B.MID", "C:\\M\\C.WAV"}));
    EXPECT_EQ(list.Current(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ChangerMusicTest, AnEntryOfAnotherKindGetsTheWarning) {
    // The file is present, so the search accepts it; its kind is refused only when playing is
    // tried.
    device.present = {"C:\\M\\C.WAV"};
    list.Select(2);
    EXPECT_EQ(music.PlaySelectedMusic(), MusicStart::NotPlayed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "再生できないファイル形式です。");
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
}

TEST_F(ChangerMusicTest, ADeviceErrorShowsTheDeviceText) {
    device.present = {"C:\\M\\A.MID"};
    device.unreadable = {"C:\\M\\A.MID"};
    list.Select(0);
    EXPECT_EQ(music.PlaySelectedMusic(), MusicStart::NotPlayed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "ファイルを再生できません。");
    EXPECT_FALSE(music.MusicPlaying());
}

TEST_F(ChangerMusicTest, NoPresentEntryEndsWithoutPlayingOrAsking) {
    // Auto_LDel is off, so the entries stay in the list and the second search finds none either.
    list.Select(1);
    EXPECT_EQ(music.PlaySelectedMusic(), MusicStart::NonePresent);
    EXPECT_FALSE(music.SelectNextMusic());
    EXPECT_TRUE(device.log.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ChangerMusicTest, SelectNextMusicStepsForwardAndWraps) {
    device.present = {"C:\\M\\A.MID", "C:\\M\\B.MID"};
    list.Select(1);
    EXPECT_TRUE(music.SelectNextMusic());  // C.WAV is missing: on to A
    EXPECT_EQ(list.Current(), 0);
}

class SaverMusicTest : public ::testing::Test {
protected:
    TMusicList list = ListOf({"C:\\M\\0.MID", "C:\\M\\1.MID", "C:\\M\\2.MID"}, -1);
    test::FakeMusicDevice device;
    test::FakeRandom random;
};

TEST_F(SaverMusicTest, ListOrderFromNoSelectionPlaysZeroOneTwoZero) {
    device.present = {"C:\\M\\0.MID", "C:\\M\\1.MID", "C:\\M\\2.MID"};
    SaverMusic music(list, {device, MusicOrder::Forward, false, nullptr}, 932);
    for (int i = 0; i < 4; ++i) {
        // From no selection the first choice is entry 0; after entry 2 it wraps to 0.
        music.ChooseNextMusic();
        music.StartSelectedMusic();
        // The piece ends but the device stays open. It has to be closed before the next open,
        // which opensWhileOpen checks.
        device.EndPiece();
    }
    EXPECT_EQ(device.played, (Log{"C:\\M\\0.MID", "C:\\M\\1.MID", "C:\\M\\2.MID", "C:\\M\\0.MID"}));
    EXPECT_EQ(device.opensWhileOpen, 0);
}

TEST_F(SaverMusicTest, AMissingEntryIsPassedAndDroppedWithAutoLDel) {
    device.present = {"C:\\M\\0.MID", "C:\\M\\2.MID"};
    SaverMusic music(list, {device, MusicOrder::Forward, true, nullptr}, 932);
    music.ChooseNextMusic();
    music.StartSelectedMusic();
    // Entry 1 is missing and dropped, so 2.MID moves from index 2 to 1 before it plays.
    music.ChooseNextMusic();
    music.StartSelectedMusic();
    EXPECT_EQ(device.played, (Log{"C:\\M\\0.MID", "C:\\M\\2.MID"}));
    EXPECT_EQ(list.Entries(), (Log{"C:\\M\\0.MID", "C:\\M\\2.MID"}));
}

TEST_F(SaverMusicTest, RandomOrderCanChooseTheLastEntryAndTheSameAgain) {
    device.present = {"C:\\M\\0.MID", "C:\\M\\1.MID", "C:\\M\\2.MID"};
    random.script = {2, 2};
    SaverMusic music(list, {device, MusicOrder::Random, false, &random}, 932);
    music.ChooseNextMusic();
    EXPECT_EQ(list.Current(), 2);
    music.ChooseNextMusic();
    EXPECT_EQ(list.Current(), 2);
    // Both draws cover the full list, including the current entry, so 2 can follow 2. The retry
    // draws in SkipMissingMusic leave out the entries already tried instead.
    EXPECT_EQ(random.ranges, (std::vector<uint32_t>{3, 3}));
}

TEST_F(SaverMusicTest, NoPresentEntryStopsTheLookingForTheRun) {
    SaverMusic music(list, {device, MusicOrder::Forward, true, nullptr}, 932);
    music.ChooseNextMusic();
    EXPECT_TRUE(music.Exhausted());
    // Dropping the missing entries has emptied the list, so the start reports NoEntry without
    // opening the device.
    EXPECT_EQ(music.StartSelectedMusic().outcome, PlayOutcome::NoEntry);
    music.ChooseNextMusic();
    EXPECT_TRUE(device.log.empty());
}

}  // namespace
}  // namespace vek
