#pragma once
// One music device at a time: the MIDI sequencer on a file, or CD audio with its time format in
// tracks/minutes/seconds/frames. Playing never waits for the end; the end shows as the stopped mode.
#include <cstdint>
#include <optional>
#include <string>

namespace vek {

enum class MusicMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

// A device command's failure: the device's error code and its text (UTF-8); code 0 is success.
struct MusicError {
    uint32_t code = 0;
    std::string text;
    explicit operator bool() const { return code != 0; }
};

class MusicDevice {
public:
    virtual ~MusicDevice() = default;
    // Whether a music entry's file can be reached. A missing file and a drive without a disc are both
    // absent, and neither brings up the system's drive-not-ready dialog.
    virtual bool EntryPresent(const std::string& path) = 0;

    // Each open closes a device that is still open first.
    virtual MusicError OpenSequencer(const std::string& path) = 0;
    virtual MusicError OpenCdAudio() = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // From the current position to `to` (in the device's time format), or to the end.
    virtual MusicError Play(std::optional<uint32_t> to) = 0;
    virtual MusicError Stop() = 0;
    // NotReady when no device is open or the query fails.
    virtual MusicMode Mode() = 0;

    // CD audio. TMSF positions pack the track into the low byte: the start of track t is t.
    virtual uint32_t TrackCount() = 0;  // 0 when unknown
    virtual MusicError SeekToTrack(int track) = 0;
    virtual uint32_t Position() = 0;
};

}  // namespace vek
