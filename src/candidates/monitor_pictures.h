#pragma once
// Which candidates the monitors of a desktop show: the primary the current entry, the others, with
// each monitor its own picture, the entries that follow it in the change order.
#include <vector>

#include "candidates/candidate_list.h"
#include "compose/desktop_composition.h"
#include "platform/file_system.h"
#include "settings/change_order.h"

namespace vek {

// `count` pictures, `primary` first. The others follow list entry `after` in the list, backward when
// the order is backward (a random order has no following entry known ahead, so it takes the list's);
// an entry whose file is missing is passed over, and when too few exist they come round again. With
// `after` -1 (the primary is not in the list) every monitor shows the primary.
std::vector<MonitorPicture> PicturesForMonitors(const TCandidateList& list,
                                                int after,
                                                MonitorPicture primary,
                                                ChangeOrder order,
                                                FileSystem& files,
                                                int count);

}  // namespace vek
