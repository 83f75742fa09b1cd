#pragma once
// One wallpaper change at a time. A change that shows a message box runs the box's own message loop,
// in which timer ticks and button clicks keep arriving; they find a change in progress and are skipped
// instead of starting another change beneath the box.
#include <utility>

namespace vek {

class ChangeGuard {
public:
    bool InProgress() const { return inProgress_; }

    // Runs `change` unless a change is in progress, and says whether it ran. The guard is released
    // also when `change` throws; the exception passes on.
    template <typename Change>
    bool Run(Change&& change) {
        if (inProgress_) return false;
        inProgress_ = true;
        Release release{inProgress_};
        std::forward<Change>(change)();
        return true;
    }

private:
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    };
    bool inProgress_ = false;
};

}  // namespace vek
