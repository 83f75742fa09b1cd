/*
 * Plays nothing, but keeps the state a player would see and records what it was asked. Both open
 * calls check their source and then share Opened, which resets the state. Play and SeekToTrack
 * work on that state, and Mode derives its answer from it. Commands enter `log` before they are
 * checked, so refused ones appear there too.
 */
#include "support/fake_music_device.h"

namespace vek::test {

namespace {

// The codes and texts the platform gives for these failures.
MusicError FileNotFound() {
    return {275, "ファイルが見つかりません。"};
}
MusicError InvalidFile() {
    return {296, "ファイルを再生できません。"};
}
MusicError NoCdDevice() {
    return {266, "デバイスを開けません。"};
}

}  // namespace

MusicError FakeMusicDevice::Opened(const std::string& element) {
    // An open over an open device is counted, then carried out like any other.
    if (open_) ++opensWhileOpen;
    open_ = true;
    playing_ = ended_ = false;
    element_ = element;
    position_ = 0;
    return {};
}

MusicError FakeMusicDevice::OpenSequencer(const std::string& path) {
    log.push_back("open sequencer " + path);
    // Absence is tested first, so a path must be in `present` as well as in `unreadable` to give
    // the invalid-file error.
    if (!present.count(path)) return FileNotFound();
    if (unreadable.count(path)) return InvalidFile();
    cd_ = false;
    return Opened(path);
}

MusicError FakeMusicDevice::OpenCdAudio() {
    log.push_back("open cdaudio");
    if (tracks == 0) return NoCdDevice();
    cd_ = true;
    return Opened("cdaudio");
}

void FakeMusicDevice::Close() {
    log.push_back("close");
    open_ = playing_ = false;
}

MusicError FakeMusicDevice::Play(std::optional<uint32_t> to) {
    log.push_back(to ? "play to " + std::to_string(*to) : "play");
    if (!open_) return {263, "デバイスが開かれていません。"};
    if (refusePlay) return {274, "ハードウェアエラーです。"};
    playing_ = true;
    ended_ = false;
    // A CD is named by the last track sought, or 0 if none was since the open. `to` is only logged
    // and doesn't end the piece.
    played.push_back(cd_ ? "track " + std::to_string(position_) : element_);
    return {};
}

MusicError FakeMusicDevice::Stop() {
    log.push_back("stop");
    playing_ = false;
    return {};
}

MusicMode FakeMusicDevice::Mode() {
    if (!open_) return MusicMode::NotReady;
    // EndPiece leaves playing_ set, so ended_ is what turns the answer to Stopped until the next
    // Play clears it.
    return playing_ && !ended_ ? MusicMode::Playing : MusicMode::Stopped;
}

MusicError FakeMusicDevice::SeekToTrack(int track) {
    log.push_back("seek " + std::to_string(track));
    // Testing for less than 1 first keeps a negative number from turning into a huge unsigned one.
    // A refused seek leaves the position as it was.
    if (track < 1 || static_cast<uint32_t>(track) > tracks) return {277, "指定されたパラメータは範囲外です。"};
    position_ = static_cast<uint32_t>(track);
    return {};
}

}  // namespace vek::test
