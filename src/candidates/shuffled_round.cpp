#include "candidates/shuffled_round.h"

namespace vek {

void ShuffledRound::Load() {
    loaded_ = true;
    if (!files_) return;
    // A round file that is missing or cannot be read starts a new round: nothing of the lists is lost.
    if (std::optional<std::string> bytes = files_->ReadWhole(path_)) {
        ForEachLine(*bytes, [this](std::string_view line) {
            if (!line.empty()) shown_.emplace_back(line);
        });
    }
}

void ShuffledRound::Save() const {
    // A refused write only forgets the round at the next start; the change itself has been made.
    if (files_) files_->ReplaceContents(path_, JoinLines(shown_));
}

int ShuffledRound::Next(const TCandidateList& list, Random& random) {
    if (!loaded_) Load();
    const int count = list.Count();
    if (count == 0) return -1;

    std::vector<std::string> paths = list.Paths();
    // Entries removed from the list leave the round.
    const std::unordered_set<std::string> present(paths.begin(), paths.end());
    std::erase_if(shown_, [&](const std::string& path) { return !present.contains(path); });

    auto unshown = [&] {
        const std::unordered_set<std::string> shown(shown_.begin(), shown_.end());
        std::vector<int> positions;
        for (int i = 0; i < count; ++i)
            if (!shown.contains(paths[i])) positions.push_back(i);
        return positions;
    };
    std::vector<int> candidates = unshown();
    if (candidates.empty()) {
        std::string last = shown_.empty() ? std::string() : shown_.back();
        shown_.clear();
        candidates = unshown();
        if (present.size() > 1) std::erase_if(candidates, [&](int i) { return paths[i] == last; });
    }
    const int chosen = candidates[random.Next(static_cast<uint32_t>(candidates.size()))];
    shown_.push_back(paths[chosen]);
    Save();
    return chosen;
}

}  // namespace vek
