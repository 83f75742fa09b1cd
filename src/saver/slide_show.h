#pragma once
// The slide show's rules: today's list, the start after the desktop wallpaper's entry, the one-byte
// tick counter that makes the interval, the choice of the next existing candidate, and the music's
// tick. The window composes and paints; this decides what and when. Nothing here writes a file.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "candidates/candidate_list.h"
#include "candidates/music_list.h"
#include "candidates/shuffled_round.h"
#include "music/saver_music.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/random.h"
#include "settings/settings.h"

namespace vek {

// The wallpaper's path is read into a buffer of 64 characters, so a longer one is never found.
inline constexpr size_t kWallpaperPathLimit = 63;

class SlideShow {
public:
    SlideShow(const TSettings& settings, FileSystem& files, Random& random);

    // The candidate list for `now` (today's weekday file when weekday lists are on and it exists, the
    // general list otherwise) and the music list, both from FOLDER. A list that cannot be read is
    // empty. The show starts after the entry of `wallpaper`, or after the first entry, and the
    // counter so that the first tick shows the first picture.
    void LoadLists(const LocalTime& now, const CodePage& codePage, const std::string& wallpaper);

    // One tick of the counter; true when the next picture is due.
    bool Tick();
    // Moves to the next candidate whose file exists, in random order, the shuffled round (of this run)
    // or list order, looking at each entry at most once; nullopt when none exists (the screen stays black).
    std::optional<TCandidateEntry> SelectNextPicture();

    // An entry whose picture cannot be read is passed over for the rest of the run.
    void SkipForRun(int index) { skipped_.insert(index); }

    const TCandidateList& Candidates() const { return candidates_; }
    TMusicList& Music() { return music_; }
    int PictureIndex() const { return pictureIndex_; }

private:
    int FirstToTry();

    const TSettings& settings_;
    FileSystem& files_;
    Random& random_;
    TCandidateList candidates_;
    TMusicList music_;
    uint8_t changeCounter_ = 0;
    int pictureIndex_ = 0;
    std::set<int> skipped_;
    ShuffledRound round_;
};

// The music's part of a tick (and of the start): the next piece when nothing plays or a piece has
// ended. nullopt when nothing was started; otherwise what the start did (a device failure carries its
// text). An entry that cannot be played leaves `list`, the music's list, for the rest of the run.
std::optional<PlayResult> MusicTick(SaverMusic& music, TMusicList& list);

}  // namespace vek
