/*
 * Plays one entry at a time on the shared music device, choosing the sequencer or CD audio by the
 * file extension. Play sorts the entry and hands it to PlayMidiFile or PlayCdTrack, which open the
 * device, start it and set musicPlaying_ only after the device accepts the request. Their device
 * errors go through Failed, which closes the device and passes the error on.
 */
#include "music/music_player.h"

#include <utility>

#include "base/ansi_text.h"

namespace vek {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

MusicKind KindOfMusic(const std::string& path, unsigned codePage) {
    const std::string ext = UpperAnsi(ExtractFileExt(path, codePage), codePage);
    if (ext == ".MID") return MusicKind::Midi;
    if (ext == ".CDA") return MusicKind::CdTrack;
    return MusicKind::Other;
}

std::optional<int> CdTrackNumber(const std::string& path) {
    // Digits are never trail bytes, so the two bytes before ".CDA" are two characters when digits.
    const size_t length = path.size();
    // Shorter names have no room for two digits and a four-character extension, and length - 6
    // would wrap round. "05.CDA" is the shortest that passes.
    if (length < 6) return std::nullopt;
    const char tens = path[length - 6];
    const char ones = path[length - 5];
    if (!IsDigit(tens) || !IsDigit(ones)) return std::nullopt;
    return (tens - '0') * 10 + (ones - '0');
}

PlayResult MusicPlayer::Play(const std::string& path) {
    currentMusicPath_ = path;
    musicPlaying_ = false;
    const MusicKind kind = KindOfMusic(path, codePage_);
    std::optional<int> track = kind == MusicKind::CdTrack ? CdTrackNumber(path) : std::nullopt;
    if (kind == MusicKind::Other || (kind == MusicKind::CdTrack && !track)) {
        return {PlayOutcome::UnplayableKind, {}};
    }
    CloseDevice();
    // A CD entry without a track number has already returned, so track holds a value here.
    return kind == MusicKind::Midi ? PlayMidiFile() : PlayCdTrack(*track);
}

void MusicPlayer::StopMusic() {
    // A piece that has ended by itself still has the flag set, so its device is closed here too.
    if (!musicPlaying_) return;
    device_.Stop();
    device_.Close();
    musicPlaying_ = false;
}

void MusicPlayer::CloseDevice() {
    // The device's own state is asked, not musicPlaying_, which Play has already cleared by now.
    if (!device_.IsOpen()) return;
    if (device_.Mode() == MusicMode::Playing) device_.Stop();
    device_.Close();
}

PlayResult MusicPlayer::PlayMidiFile() {
    if (MusicError error = device_.OpenSequencer(currentMusicPath_)) return Failed(std::move(error));
    if (MusicError error = device_.Play(std::nullopt)) return Failed(std::move(error));
    musicPlaying_ = true;
    return {};
}

PlayResult MusicPlayer::PlayCdTrack(int track) {
    if (MusicError error = device_.OpenCdAudio()) return Failed(std::move(error));
    const uint32_t tracks = device_.TrackCount();
    if (MusicError error = device_.SeekToTrack(track)) return Failed(std::move(error));
    // At the start of track t the TMSF position is t; t + 1 is the start of the next track. The
    // last track plays to the end of the disc.
    const uint32_t position = device_.Position();
    // On a disc of 12 tracks, track 5 plays up to position 6, while track 12 leaves the end open.
    std::optional<uint32_t> to;
    if (position < tracks) to = position + 1;
    if (MusicError error = device_.Play(to)) return Failed(std::move(error));
    musicPlaying_ = true;
    return {};
}

PlayResult MusicPlayer::Failed(MusicError error) {
    // The error may come from opening the device, in which case there may be nothing to close.
    if (device_.IsOpen()) device_.Close();
    return {PlayOutcome::DeviceFailed, std::move(error)};
}

}  // namespace vek
