#pragma once
// The music device on the multimedia control interface: the "sequencer" device for MIDI files and
// "cdaudio" for CD tracks. Error texts are the system's own (mciGetErrorString).
#include <windows.h>

#include "platform/music_device.h"

namespace vek::win32 {

class MciMusicDevice : public MusicDevice {
public:
    MciMusicDevice() = default;
    ~MciMusicDevice() override { Close(); }
    MciMusicDevice(const MciMusicDevice&) = delete;
    MciMusicDevice& operator=(const MciMusicDevice&) = delete;

    bool EntryPresent(const std::string& path) override;
    MusicError OpenSequencer(const std::string& path) override;
    MusicError OpenCdAudio() override;
    bool IsOpen() const override { return device_ != 0; }
    void Close() override;
    MusicError Play(std::optional<uint32_t> to) override;
    MusicError Stop() override;
    MusicMode Mode() override;
    uint32_t TrackCount() override;
    MusicError SeekToTrack(int track) override;
    uint32_t Position() override;

private:
    MusicError Open(const char* type, const std::string* element);
    MusicError Send(UINT message, DWORD_PTR flags, void* parameters);
    bool Status(DWORD item, DWORD_PTR& value, DWORD track = 0);

    UINT device_ = 0;  // MCIDEVICEID; 0 when closed
};

}  // namespace vek::win32
