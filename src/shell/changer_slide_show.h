#pragma once
// The changer's slide show ("スクリーンセーバー機能テスト" of the options window): the candidates of the
// active list one after another, always forward in list order, from the selected one. Candidates
// whose file is missing are passed over, or dropped from the list in memory with Auto_LDel (not those
// on a drive or share that cannot be reached now); a list with no file left ends the show instead of
// looping.
#include <string>

#include "candidates/candidate_list.h"
#include "platform/file_system.h"
#include "settings/settings.h"

namespace vek {

class ChangerSlideShow {
public:
    ChangerSlideShow(TCandidateList& list, const TSettings& settings, FileSystem& files)
        : list_(list), settings_(settings), files_(files) {}

    // The first slide: the selected candidate (the first when none is), or the next one whose file
    // exists. False, with nothing to show, when the list is empty or no candidate's file exists.
    bool Begin();
    // The candidate to draw now.
    std::string SlidePath() const { return list_.Path(slideIndex_); }
    TDisplayMode SlideMode() const { return list_.Mode(slideIndex_); }
    // On to the next candidate whose file exists (after the last comes the first), selecting it in
    // the list; one pass at most. False when no candidate's file is left.
    bool AdvanceSlide();
    // One second of the show: true when the next slide is due, `interval` seconds or more after the
    // last one; the count then starts again.
    bool Tick(int interval);

private:
    bool Present(int index) { return files_.Exists(list_.Path(index)); }

    TCandidateList& list_;
    const TSettings& settings_;
    FileSystem& files_;
    int slideIndex_ = 0;
    int slideTicks_ = 0;
};

}  // namespace vek
