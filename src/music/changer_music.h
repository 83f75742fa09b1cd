#pragma once
// The changer's music: the test play of the candidate list window and the music of the slide-show
// test. Entries are taken in list order from the selected one; missing entries are skipped (and
// dropped from the list in memory with Auto_LDel), and the user is told what cannot be played.
#include "candidates/music_list.h"
#include "music/music_player.h"
#include "music/music_search.h"
#include "platform/message_box.h"
#include "settings/settings.h"

namespace vek {

enum class MusicStart { Playing, NothingSelected, NonePresent, NotPlayed };

class ChangerMusic {
public:
    ChangerMusic(TMusicList& list,
                 const TSettings& settings,
                 MusicDevice& device,
                 MessageBoxes& boxes,
                 unsigned codePage)
        : list_(list), settings_(settings), device_(device), boxes_(boxes), player_(device, codePage) {}

    // Plays the selected entry, or the first present entry after it. Tells the user when nothing is
    // selected, when the entry's kind cannot be played and when the device fails; NonePresent is
    // left to the caller (the slide show stays silent about it).
    MusicStart PlaySelectedMusic();
    // One step forward (wrapping), then on over missing entries. False when none is present.
    bool SelectNextMusic();
    void StopMusic() { player_.StopMusic(); }

    bool MusicPlaying() const { return player_.MusicPlaying(); }
    const std::string& CurrentMusicPath() const { return player_.CurrentMusicPath(); }
    MusicMode Mode() { return player_.Mode(); }

private:
    MusicSearch Search() const { return {device_, MusicOrder::Forward, settings_.Auto_LDel, nullptr}; }

    TMusicList& list_;
    const TSettings& settings_;
    MusicDevice& device_;
    MessageBoxes& boxes_;
    MusicPlayer player_;
};

}  // namespace vek
