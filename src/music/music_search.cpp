#include "music/music_search.h"

#include <vector>

namespace vek {

namespace {

// The next entry to try in random order: uniform among those not yet found missing.
int RandomUntried(const std::vector<bool>& missing, int untried, Random& random) {
    int pick = static_cast<int>(random.Next(static_cast<uint32_t>(untried)));
    for (int i = 0; i < static_cast<int>(missing.size()); ++i) {
        if (!missing[static_cast<size_t>(i)] && pick-- == 0) return i;
    }
    return -1;
}

}  // namespace

int NextMusicPosition(const TMusicList& list, const MusicSearch& search) {
    if (search.order == MusicOrder::Random && search.random) {
        return static_cast<int>(search.random->Next(static_cast<uint32_t>(list.Count())));
    }
    return list.Current() < list.Count() - 1 ? list.Current() + 1 : 0;
}

bool SkipMissingMusic(TMusicList& list, const MusicSearch& search) {
    // Missing entries that stay in the list (no dropping), by index.
    std::vector<bool> missing(static_cast<size_t>(list.Count()), false);
    int untried = list.Count();
    int position = list.Current() < 0 ? 0 : list.Current();
    while (untried > 0) {
        if (search.device.EntryPresent(list.Entry(position))) {
            list.Select(position);
            return true;
        }
        --untried;
        if (search.dropMissing) {
            list.Delete(position);
            missing.erase(missing.begin() + position);
            if (list.Empty()) break;
            if (position >= list.Count()) position = 0;  // the next entry after the last is the first
        } else {
            missing[static_cast<size_t>(position)] = true;
            if (untried == 0) break;
            position = position < list.Count() - 1 ? position + 1 : 0;
        }
        if (search.order == MusicOrder::Random && search.random)
            position = RandomUntried(missing, untried, *search.random);
    }
    list.Select(-1);
    return false;
}

}  // namespace vek
