#include "saver/slide_show.h"

#include "base/errors.h"
#include "candidates/list_files.h"

namespace vek {

SlideShow::SlideShow(const TSettings& settings, FileSystem& files, Random& random)
    : settings_(settings), files_(files), random_(random) {}

void SlideShow::LoadLists(const LocalTime& now, const CodePage& codePage, const std::string& wallpaper) {
    ActiveListChoice choice = ChooseActiveList(settings_.UseWeekList, now, settings_.FOLDER, files_);
    try {
        LoadCandidateList(candidates_, files_, codePage, choice.path);
    } catch (const VekError&) {
        candidates_.Clear();
    }
    try {
        LoadMusicList(music_, files_, codePage, settings_.FOLDER + kMusicListFile);
    } catch (const VekError&) {
        music_.Clear();
    }
    // The first tick shows the first picture.
    changeCounter_ = static_cast<uint8_t>(settings_.SS_C_TM - 1);
    int found = candidates_.Find(wallpaper.substr(0, kWallpaperPathLimit), codePage.Number());
    pictureIndex_ = found > 0 ? found : 0;
}

bool SlideShow::Tick() {
    changeCounter_ = static_cast<uint8_t>(changeCounter_ + 1);
    // Compared as numbers: an interval above 255 never matches the one-byte counter.
    if (changeCounter_ != settings_.SS_C_TM) return false;
    changeCounter_ = 0;
    return true;
}

// Random order draws one position, the round one it has not shown; both walk on from it when that
// file is missing.
int SlideShow::FirstToTry() {
    const int count = candidates_.Count();
    switch (settings_.S_F_Flag.NextStep()) {
        case ChangeOrder::Step::Random:
            return static_cast<int>(random_.Next(static_cast<uint32_t>(count)));
        case ChangeOrder::Step::Round:
            return round_.Next(candidates_, random_);
        default:
            return pictureIndex_ >= count - 1 ? 0 : pictureIndex_ + 1;
    }
}

std::optional<TCandidateEntry> SlideShow::SelectNextPicture() {
    const int count = candidates_.Count();
    if (count == 0) return std::nullopt;
    const int first = FirstToTry();
    for (int step = 0; step < count; ++step) {
        int index = (first + step) % count;
        if (skipped_.count(index) || !files_.Exists(candidates_.Path(index))) continue;
        pictureIndex_ = index;
        return candidates_.Entry(index);
    }
    return std::nullopt;
}

std::optional<PlayResult> MusicTick(SaverMusic& music, TMusicList& list) {
    if (music.Exhausted()) return std::nullopt;
    if (music.MusicPlaying()) {
        if (music.Mode() != MusicMode::Stopped) return std::nullopt;
        music.StopMusic();
    }
    music.ChooseNextMusic();
    PlayResult result = music.StartSelectedMusic();
    bool unplayable = result.outcome == PlayOutcome::DeviceFailed || result.outcome == PlayOutcome::UnplayableKind;
    if (unplayable && list.Current() >= 0) {
        // Passed over for the rest of the run; the entry before it stays current, so the order goes on.
        int failed = list.Current();
        list.Delete(failed);
        list.Select(failed - 1);
    }
    return result;
}

}  // namespace vek
