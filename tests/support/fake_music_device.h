#pragma once
// A music device in memory: it records every command, keeps the open/close rules of the real one
// (opening the same device twice without closing fails), and plays a piece until told it ended.
#include <set>
#include <string>
#include <vector>

#include "platform/music_device.h"
#include "support/fakes.h"

namespace vek::test {

class FakeMusicDevice : public MusicDevice {
public:
    bool EntryPresent(const std::string& path) override { return present.count(path) > 0; }
    MusicError OpenSequencer(const std::string& path) override;
    MusicError OpenCdAudio() override;
    bool IsOpen() const override { return open_; }
    void Close() override;
    MusicError Play(std::optional<uint32_t> to) override;
    MusicError Stop() override;
    MusicMode Mode() override;
    uint32_t TrackCount() override { return open_ ? tracks : 0; }
    MusicError SeekToTrack(int track) override;
    uint32_t Position() override { return position_; }

    // The piece that is playing reaches its end.
    void EndPiece() { ended_ = true; }

    std::set<std::string, NoCaseLess> present;
    std::set<std::string, NoCaseLess> unreadable;  // open fails with the "invalid file" error
    uint32_t tracks = 0;                           // 0: no disc (CD audio cannot open)
    bool refusePlay = false;
    // "open sequencer X", "open cdaudio", "seek 5", "play", "play to 6", "stop", "close".
    std::vector<std::string> log;
    std::vector<std::string> played;  // the element of every successful play (CD: "track N")
    int opensWhileOpen = 0;           // an open while a device was still open: a fault

private:
    MusicError Opened(const std::string& element);

    bool open_ = false;
    bool playing_ = false;
    bool ended_ = false;
    bool cd_ = false;
    std::string element_;
    uint32_t position_ = 0;
};

}  // namespace vek::test
