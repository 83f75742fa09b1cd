#include <gtest/gtest.h>

#include <functional>

#include "e2e/driver/driver.h"
#include "e2e/driver/mci_stand_in.h"
#include "music/music_player.h"
#include "platform/win32/mci_music_device.h"

namespace vek::win32 {
namespace {

using Log = std::vector<std::string>;
using namespace std::chrono_literals;

const std::string kFolder = "C:\\VEKTEST\\MUSIC\\";

// CreateDirectoryA makes one level at a time, so the parent comes first. Its result is ignored
// because the folders may be there already.
std::string PutFile(const std::string& name, const std::string& bytes) {
    CreateDirectoryA("C:\\VEKTEST", nullptr);
    CreateDirectoryA(kFolder.c_str(), nullptr);
    e2e::WriteFileBytes(kFolder + name, bytes);
    return kFolder + name;
}

// The length is given because the bytes contain nulls; without it the string would end after
// "MThd". The one track holds nothing but its end mark.
const std::string kMidi = std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26);

// The system's own devices under Wine (no sound hardware, no CD drive): what fails, fails with
// the system's code and text, and leaves no device open.
TEST(MusicDeviceOnWindows, FailuresCarryTheSystemsCodeAndText) {
    const std::string broken = PutFile("BROKEN.MID", "not a MIDI file");
    struct Case {
        const char* name;
        std::function<MusicError(MciMusicDevice&)> open;
        uint32_t code;
    } cases[] = {
        {"missing file", [](MciMusicDevice& d) { return d.OpenSequencer(kFolder + "GONE.MID"); }, 275},
        {"broken file", [&](MciMusicDevice& d) { return d.OpenSequencer(broken); }, 296},
        {"no CD drive", [](MciMusicDevice& d) { return d.OpenCdAudio(); }, 266},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MciMusicDevice device;
        const MusicError error = c.open(device);
        EXPECT_EQ(error.code, c.code);
        EXPECT_FALSE(error.text.empty());
        // The argument is a set of characters, so a text made up of just "MCI error 266" fails and
        // one further letter passes.
        EXPECT_NE(error.text.find_first_not_of("MCI error 0123456789"), std::string::npos) << error.text;
        EXPECT_FALSE(device.IsOpen());
        EXPECT_EQ(device.Mode(), MusicMode::NotReady);
    }
}

TEST(MusicDeviceOnWindows, EntriesOnAMissingDriveOrFolderAreAbsentWithoutADialog) {
    MciMusicDevice device;
    EXPECT_TRUE(device.EntryPresent(PutFile("HERE.MID", kMidi)));
    EXPECT_FALSE(device.EntryPresent(kFolder + "GONE.MID"));
    EXPECT_FALSE(device.EntryPresent("Q:\\TRACK01.CDA"));
    // 17 + 300 + 4 = 321 characters, longer than MAX_PATH allows.
    EXPECT_FALSE(device.EntryPresent(kFolder + std::string(300, 'A') + ".MID"));
}

TEST(MusicDeviceOnWindows, EachPieceOpensAfterThePreviousClosedAndEndsAsStopped) {
    e2e::MciStandIn sequencer(L"sequencer", 300);
    const std::string a = PutFile("A.MID", kMidi);
    const std::string b = PutFile("B.MID", kMidi);
    MciMusicDevice device;
    MusicPlayer player(device, GetACP());
    ASSERT_EQ(player.Play(a).outcome, PlayOutcome::Playing);
    EXPECT_EQ(player.Mode(), MusicMode::Playing);
    ASSERT_EQ(player.Play(b).outcome, PlayOutcome::Playing);
    // The piece runs out by itself here, yet MusicPlaying stays true until StopMusic, and the log
    // still ends with a stop and a close.
    EXPECT_TRUE(e2e::WaitUntil([&] { return player.Mode() == MusicMode::Stopped; }, 5s));
    EXPECT_TRUE(player.MusicPlaying());
    player.StopMusic();
    EXPECT_EQ(sequencer.Log(),
              (Log{"open sequencer " + a, "play", "stop", "close", "open sequencer " + b, "play", "stop", "close"}));
}

// The track number comes from the file name: TRACK05 seeks to 5 and plays to 6. Track 12 has no
// next track, so its play command has no end.
TEST(MusicDeviceOnWindows, ACdTrackPlaysFromItsStartToTheNextTrack) {
    e2e::MciStandIn cd(L"cdaudio", 0, 12);
    MciMusicDevice device;
    MusicPlayer player(device, GetACP());
    ASSERT_EQ(player.Play("D:\\TRACK05.CDA").outcome, PlayOutcome::Playing);
    ASSERT_EQ(player.Play("D:\\TRACK12.CDA").outcome, PlayOutcome::Playing);
    EXPECT_EQ(cd.Log(), (Log{"open cdaudio", "set time format", "seek 5", "play to 6", "stop", "close", "open cdaudio",
                             "set time format", "seek 12", "play"}));
}

}  // namespace
}  // namespace vek::win32
