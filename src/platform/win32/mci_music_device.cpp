/*
 * Drives one MCI device at a time, a sequencer with a file or a CD player, and turns its answers
 * into the program's own modes and errors. Open closes the previous device and keeps the new id in
 * `device_`; later commands go to that id, and Close sets it back to 0. Status is the common way
 * for the queries, which report a failure as NotReady or 0 instead of an error.
 */
#include "platform/win32/mci_music_device.h"

#include <mmsystem.h>

#include "platform/win32/system_library.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/wide_text.h"

namespace vek::win32 {

namespace {

MusicMode ModeOf(DWORD_PTR mode) {
    switch (mode) {
        case MCI_MODE_STOP:
            return MusicMode::Stopped;
        case MCI_MODE_PLAY:
            return MusicMode::Playing;
        case MCI_MODE_RECORD:
            return MusicMode::Recording;
        case MCI_MODE_SEEK:
            return MusicMode::Seeking;
        case MCI_MODE_PAUSE:
            return MusicMode::Paused;
        case MCI_MODE_OPEN:
            return MusicMode::Open;
        default:
            return MusicMode::NotReady;
    }
}

// The device's library is bound when music is first wanted: most runs play none.
MCIERROR SendCommand(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
    using Send = MCIERROR(WINAPI*)(MCIDEVICEID, UINT, DWORD_PTR, DWORD_PTR);
    // Looked up once and kept, even when the lookup fails. The ANSI entry point goes with the ANSI
    // structure that Open fills.
    static const Send send = SystemFunction<Send>(L"winmm.dll", "mciSendCommandA");
    return send ? send(device, message, flags, parameters) : MCIERR_DEVICE_NOT_INSTALLED;
}

bool ErrorText(MCIERROR code, wchar_t* text, UINT size) {
    using Get = BOOL(WINAPI*)(MCIERROR, LPWSTR, UINT);
    static const Get get = SystemFunction<Get>(L"winmm.dll", "mciGetErrorStringW");
    return get && get(code, text, size);
}

MusicError ErrorOf(MCIERROR code) {
    // An empty MusicError means success and tests as false, which the callers rely on.
    if (code == 0) return {};
    wchar_t text[MAXERRORLENGTH] = {};
    if (!ErrorText(code, text, MAXERRORLENGTH)) text[0] = 0;
    std::string utf8 = WideToUtf8(text);
    // Without a text from the system the number is shown at least. The error number is in the low
    // word; the high word can carry a device id.
    if (utf8.empty()) utf8 = "MCI error " + std::to_string(LOWORD(code));
    return {static_cast<uint32_t>(LOWORD(code)), utf8};
}

}  // namespace

bool MciMusicDevice::EntryPresent(const std::string& path) {
    // A drive without a disc must not bring up the system's dialog. The wide attributes query on the
    // long form takes names of any length, where the ANSI one stops at 260 characters and the old
    // existence probe at 128: a longer name would be taken for a missing piece and dropped.
    ErrorModeGuard quiet(SEM_FAILCRITICALERRORS);
    return GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

MusicError MciMusicDevice::Open(const char* type, const std::string* element) {
    // Opening over a device still in use would overwrite its id, and with it the means to close
    // it. It also leaves `device_` at 0 if the open below fails.
    Close();
    MCI_OPEN_PARMSA open = {};
    open.lpstrDeviceType = type;
    DWORD flags = MCI_OPEN_TYPE | MCI_WAIT;
    if (element) {
        open.lpstrElementName = element->c_str();
        flags |= MCI_OPEN_ELEMENT;
    }
    if (MCIERROR code = SendCommand(0, MCI_OPEN, flags, reinterpret_cast<DWORD_PTR>(&open))) return ErrorOf(code);
    device_ = open.wDeviceID;
    return {};
}

MusicError MciMusicDevice::OpenSequencer(const std::string& path) {
    return Open("sequencer", &path);
}

MusicError MciMusicDevice::OpenCdAudio() {
    if (MusicError error = Open("cdaudio", nullptr)) return error;
    MCI_SET_PARMS set = {};
    // Positions are then track, minute, second and frame packed into one DWORD, the form
    // SeekToTrack falls back on. A player that refuses the format is closed again, so a failed
    // open leaves no device behind.
    set.dwTimeFormat = MCI_FORMAT_TMSF;
    MusicError error = Send(MCI_SET, MCI_SET_TIME_FORMAT | MCI_WAIT, &set);
    if (error) Close();
    return error;
}

void MciMusicDevice::Close() {
    if (!device_) return;
    MCI_GENERIC_PARMS close = {};
    // The result is not looked at: the id is given up either way.
    SendCommand(device_, MCI_CLOSE, MCI_WAIT, reinterpret_cast<DWORD_PTR>(&close));
    device_ = 0;
}

MusicError MciMusicDevice::Send(UINT message, DWORD_PTR flags, void* parameters) {
    return ErrorOf(SendCommand(device_, message, flags, reinterpret_cast<DWORD_PTR>(parameters)));
}

MusicError MciMusicDevice::Play(std::optional<uint32_t> to) {
    MCI_PLAY_PARMS play = {};
    DWORD flags = 0;  // no MCI_WAIT: the piece plays on while the program goes on
    // Without an end position the device plays on to the end of its medium.
    if (to) {
        play.dwTo = *to;
        flags |= MCI_TO;
    }
    return Send(MCI_PLAY, flags, &play);
}

MusicError MciMusicDevice::Stop() {
    MCI_GENERIC_PARMS stop = {};
    return Send(MCI_STOP, MCI_WAIT, &stop);
}

bool MciMusicDevice::Status(DWORD item, DWORD_PTR& value, DWORD track) {
    if (!device_) return false;
    MCI_STATUS_PARMS status = {};
    status.dwItem = item;
    status.dwTrack = track;
    // Track 0 asks about the device as a whole: without MCI_TRACK the track number is not used.
    DWORD flags = MCI_STATUS_ITEM | MCI_WAIT | (track ? MCI_TRACK : 0);
    if (Send(MCI_STATUS, flags, &status)) return false;
    value = status.dwReturn;
    return true;
}

MusicMode MciMusicDevice::Mode() {
    DWORD_PTR mode = 0;
    return Status(MCI_STATUS_MODE, mode) ? ModeOf(mode) : MusicMode::NotReady;
}

uint32_t MciMusicDevice::TrackCount() {
    DWORD_PTR count = 0;
    return Status(MCI_STATUS_NUMBER_OF_TRACKS, count) ? static_cast<uint32_t>(count) : 0;
}

MusicError MciMusicDevice::SeekToTrack(int track) {
    DWORD_PTR start = 0;
    // The device is asked for the track's own start; when it gives none, the track's time zero is
    // used. For track 3 that value is 3, as the track number sits in the lowest byte.
    if (!Status(MCI_STATUS_POSITION, start, static_cast<DWORD>(track))) start = MCI_MAKE_TMSF(track, 0, 0, 0);
    MCI_SEEK_PARMS seek = {};
    seek.dwTo = static_cast<DWORD>(start);
    return Send(MCI_SEEK, MCI_TO | MCI_WAIT, &seek);
}

uint32_t MciMusicDevice::Position() {
    DWORD_PTR position = 0;
    // A failed query gives 0 too, so the caller cannot tell it from a position of 0.
    return Status(MCI_STATUS_POSITION, position) ? static_cast<uint32_t>(position) : 0;
}

}  // namespace vek::win32
