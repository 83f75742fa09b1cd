#include "shell/held_showings.h"

#include <utility>

namespace vek {

void HeldShowings::ShowOrKeep(std::function<void()> show) {
    if (holding_) {
        kept_.push_back(std::move(show));
    } else {
        show();
    }
}

void HeldShowings::ShowKept() {
    // Taken first: a box's own loop may bring the user's next opening before the last one closes.
    std::vector<std::function<void()>> kept = std::exchange(kept_, {});
    for (const auto& show : kept) show();
}

MessageAnswer HeldShowings::Show(MessageKind kind,
                                 const std::string& text,
                                 MessageButtons buttons,
                                 const std::string& caption,
                                 int helpContext) {
    if (!holding_ || buttons != MessageButtons::Ok) return boxes_.Show(kind, text, buttons, caption, helpContext);
    kept_.push_back([this, kind, text, caption, helpContext] {
        boxes_.Show(kind, text, MessageButtons::Ok, caption, helpContext);
    });
    return MessageAnswer::Ok;
}

}  // namespace vek
