/*
 * Builds the monitors' pictures by walking the candidate list at most once round from the entry
 * `after`, then repeating what it found.
 */
#include "candidates/monitor_pictures.h"

#include <utility>

namespace vek {

std::vector<MonitorPicture> PicturesForMonitors(const TCandidateList& list,
                                                int after,
                                                MonitorPicture primary,
                                                ChangeOrder order,
                                                FileSystem& files,
                                                int count) {
    std::vector<MonitorPicture> pictures;
    if (count < 1) return pictures;
    pictures.push_back(std::move(primary));
    const int n = list.Count();
    // Adding n - 1 modulo n moves back by one without going negative: with n = 5, entry 0 leads to
    // (0 + 4) % 5 = 4.
    const int step = order.NextStep() == ChangeOrder::Step::Backward ? n - 1 : 1;
    for (int looked = 1, i = after; after >= 0 && looked < n && static_cast<int>(pictures.size()) < count; ++looked) {
        i = (i + step) % n;
        std::string path = list.Path(i);
        if (files.Exists(path)) pictures.push_back({std::move(path), list.Mode(i)});
    }
    // Reads what it appends: A, B for five monitors becomes A, B, A, B, A.
    for (size_t next = 0; static_cast<int>(pictures.size()) < count; ++next) pictures.push_back(pictures[next]);
    return pictures;
}

}  // namespace vek
