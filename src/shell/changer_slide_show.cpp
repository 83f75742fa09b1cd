#include "shell/changer_slide_show.h"

namespace vek {

bool ChangerSlideShow::Begin() {
    slideTicks_ = 0;
    if (list_.Empty()) return false;
    slideIndex_ = list_.Current() >= 0 && list_.Current() < list_.Count() ? list_.Current() : 0;
    return Present(slideIndex_) || AdvanceSlide();
}

// Every step visits a new candidate or drops one, so as many steps as the list holds visit each once.
bool ChangerSlideShow::AdvanceSlide() {
    for (int steps = list_.Count(); steps > 0 && !list_.Empty(); --steps) {
        slideIndex_ = slideIndex_ + 1 >= list_.Count() ? 0 : slideIndex_ + 1;
        if (Present(slideIndex_)) {
            list_.Select(slideIndex_);
            return true;
        }
        // One on a drive or share that is away now is kept: it may be back tomorrow.
        if (settings_.Auto_LDel && files_.WhyUnreachable(list_.Path(slideIndex_)).empty()) {
            list_.Delete(slideIndex_);
            --slideIndex_;
        }
    }
    return false;
}

bool ChangerSlideShow::Tick(int interval) {
    if (++slideTicks_ < interval) return false;
    slideTicks_ = 0;
    return true;
}

}  // namespace vek
