#pragma once
// Finding a playable music entry: entries whose file is missing (or whose disc is not in the drive)
// are passed over, and removed from the list in memory when missing entries are to be dropped.
#include "candidates/music_list.h"
#include "platform/music_device.h"
#include "platform/random.h"

namespace vek {

enum class MusicOrder { Forward, Random };

struct MusicSearch {
    MusicDevice& device;
    MusicOrder order = MusicOrder::Forward;
    bool dropMissing = false;  // Auto_LDel
    Random* random = nullptr;  // with MusicOrder::Random
};

// The step of a chooser: forward (from no selection to the first entry, from the last back to the
// first) or a uniformly random position. The list must not be empty.
int NextMusicPosition(const TMusicList& list, const MusicSearch& search);

// From the list's current position, moves on to the first entry whose file is present, trying each
// entry at most once (in random order, the next try is among the entries not yet tried). Returns
// true with that entry selected; false, with nothing selected, when no entry is present (the list
// is then empty if missing entries are dropped).
bool SkipMissingMusic(TMusicList& list, const MusicSearch& search);

}  // namespace vek
