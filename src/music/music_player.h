#pragma once
// Playing one music entry on the music device: MIDI files on the sequencer, CD tracks on CD audio,
// told apart by the extension. Both programs play through this; they differ only in how they
// choose the entry (changer_music.h, saver_music.h).
#include <optional>
#include <string>

#include "platform/music_device.h"

namespace vek {

enum class MusicKind { Midi, CdTrack, Other };

// By the extension, without regard to case: ".mid" and ".cda".
MusicKind KindOfMusic(const std::string& path, unsigned codePage);
// The track of a CD entry: the two digits just before the four-character extension
// ("D:\TRACK05.CDA" is 5). nullopt when the name is too short or those are not two digits.
std::optional<int> CdTrackNumber(const std::string& path);

// NoEntry: there was nothing to play (an empty or used-up list).
enum class PlayOutcome { Playing, UnplayableKind, DeviceFailed, NoEntry };

struct PlayResult {
    PlayOutcome outcome = PlayOutcome::Playing;
    MusicError error;  // with DeviceFailed
};

class MusicPlayer {
public:
    MusicPlayer(MusicDevice& device, unsigned codePage) : device_(device), codePage_(codePage) {}

    // Plays `path` from its start and returns at once. The device of the previous piece is stopped
    // and closed first, whatever happens next. MusicPlaying is set only when the device took the
    // play request; after a failure the device is closed again.
    PlayResult Play(const std::string& path);
    // Stops and closes the device when music is playing; else nothing.
    void StopMusic();

    // Music was started without a device error and has not been stopped since (it stays set after
    // the piece has ended by itself: the mode then shows stopped).
    bool MusicPlaying() const { return musicPlaying_; }
    const std::string& CurrentMusicPath() const { return currentMusicPath_; }
    MusicMode Mode() { return device_.Mode(); }

private:
    void CloseDevice();
    PlayResult PlayMidiFile();
    PlayResult PlayCdTrack(int track);
    PlayResult Failed(MusicError error);

    MusicDevice& device_;
    unsigned codePage_;
    bool musicPlaying_ = false;
    std::string currentMusicPath_;
};

}  // namespace vek
