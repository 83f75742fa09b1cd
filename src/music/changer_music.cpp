/*
 * Plays the selected entry or moves the selection on, passing over missing entries in both cases.
 * A successful search leaves the selection on a present entry, and that is the entry played; a
 * failed one leaves nothing selected.
 */
#include "music/changer_music.h"

namespace vek {

MusicStart ChangerMusic::PlaySelectedMusic() {
    // Checked before the search, because SkipMissingMusic would take "nothing selected" as the
    // first entry.
    if (list_.Current() < 0) {
        boxes_.Show(MessageKind::Information, "テスト演奏したいファイルを選んでください。", MessageButtons::Ok);
        return MusicStart::NothingSelected;
    }
    if (!SkipMissingMusic(list_, Search())) return MusicStart::NonePresent;
    const PlayResult result = player_.Play(list_.Entry(list_.Current()));
    switch (result.outcome) {
        case PlayOutcome::Playing:
            return MusicStart::Playing;
        case PlayOutcome::UnplayableKind:
            boxes_.Show(MessageKind::Warning, "再生できないファイル形式です。", MessageButtons::Ok);
            break;
        case PlayOutcome::DeviceFailed:
            boxes_.Show(MessageKind::Warning, result.error.text, MessageButtons::Ok);
            break;
        case PlayOutcome::NoEntry:
            break;
    }
    return MusicStart::NotPlayed;
}

bool ChangerMusic::SelectNextMusic() {
    // NextMusicPosition needs a list with at least one entry.
    if (list_.Empty()) return false;
    list_.Select(NextMusicPosition(list_, Search()));
    return SkipMissingMusic(list_, Search());
}

}  // namespace vek
