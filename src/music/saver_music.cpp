/*
 * Picks and plays the saver's entries: ChooseNextMusic moves the list to a present entry and
 * StartSelectedMusic plays the current one without searching. Both share exhausted_, which is
 * never cleared, so one fruitless search ends the music.
 */
#include "music/saver_music.h"

namespace vek {

void SaverMusic::ChooseNextMusic() {
    if (exhausted_) return;
    if (list_.Empty()) {
        exhausted_ = true;
        return;
    }
    list_.Select(NextMusicPosition(list_, search_));
    exhausted_ = !SkipMissingMusic(list_, search_);
}

PlayResult SaverMusic::StartSelectedMusic() {
    if (exhausted_ || list_.Empty()) {
        exhausted_ = true;
        return {PlayOutcome::NoEntry, {}};
    }
    if (list_.Current() < 0) list_.Select(0);
    return player_.Play(list_.Entry(list_.Current()));
}

}  // namespace vek
