#pragma once
// The screen saver's music: entries in random or list order, missing entries skipped (and dropped
// from the list in memory with Auto_LDel), nothing told to the user. When no entry is present the
// saver plays no more music for the rest of its run.
#include "candidates/music_list.h"
#include "music/music_player.h"
#include "music/music_search.h"

namespace vek {

class SaverMusic {
public:
    SaverMusic(TMusicList& list, const MusicSearch& search, unsigned codePage)
        : list_(list), search_(search), player_(search.device, codePage) {}

    // Moves the current position (randomly, or one forward) and on over missing entries.
    void ChooseNextMusic();
    // Plays the entry at the current position (the first when none is selected). The result tells
    // a device failure (its text is for the caller to show); an entry of another kind is not played.
    PlayResult StartSelectedMusic();
    void StopMusic() { player_.StopMusic(); }

    // No entry was present: the saver stops looking.
    bool Exhausted() const { return exhausted_; }
    bool MusicPlaying() const { return player_.MusicPlaying(); }
    const std::string& CurrentMusicPath() const { return player_.CurrentMusicPath(); }
    MusicMode Mode() { return player_.Mode(); }

private:
    TMusicList& list_;
    MusicSearch search_;
    MusicPlayer player_;
    bool exhausted_ = false;
};

}  // namespace vek
