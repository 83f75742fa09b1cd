#include "candidates/monitor_pictures.h"

namespace vek {

std::vector<MonitorPicture> PicturesForMonitors(const TCandidateList& list,
                                                ChangeOrder order,
                                                FileSystem& files,
                                                int count) {
    std::vector<MonitorPicture> pictures;
    const int n = list.Count(), current = list.Current();
    if (n == 0 || current < 0 || count < 1) return pictures;
    pictures.push_back({list.Path(current), list.Mode(current)});
    const int step = order.NextStep() == ChangeOrder::Step::Backward ? n - 1 : 1;
    for (int looked = 1, i = current; looked < n && static_cast<int>(pictures.size()) < count; ++looked) {
        i = (i + step) % n;
        std::string path = list.Path(i);
        if (files.Exists(path)) pictures.push_back({std::move(path), list.Mode(i)});
    }
    for (size_t next = 0; static_cast<int>(pictures.size()) < count; ++next) pictures.push_back(pictures[next]);
    return pictures;
}

}  // namespace vek
