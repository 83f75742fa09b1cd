#pragma once
// The shuffled round of the random order without repeats: every entry of the active list is shown
// once, in a random order, before any is shown again. The round is the set of paths shown so far; an
// entry added meanwhile joins it, one removed leaves it. The changer keeps the round in a file beside
// its lists, so that it survives a restart; the saver keeps one for its run.
#include <string>
#include <unordered_set>
#include <vector>

#include "candidates/candidate_list.h"
#include "platform/file_system.h"
#include "platform/random.h"

namespace vek {

// The changer's round, beside the list files.
inline constexpr char kRoundFile[] = "VEKROUND.DAT";

class ShuffledRound {
public:
    // Kept in memory only.
    ShuffledRound() = default;
    // Kept in `path` (read at the first step, replaced safely after each).
    ShuffledRound(FileSystem& files, std::string path) : files_(&files), path_(std::move(path)) {}

    // A position of `list` not yet shown in this round, chosen uniformly, noted as shown. When every
    // entry has been shown a new round starts, and not on the picture just shown when there are others.
    // -1 for an empty list.
    int Next(const TCandidateList& list, Random& random);

private:
    void Load();
    void Save() const;

    FileSystem* files_ = nullptr;
    std::string path_;
    bool loaded_ = false;
    std::vector<std::string> shown_;  // in the order shown; the last one is the picture just shown
};

}  // namespace vek
