#pragma once
// Message boxes of a running slide show: each distinct text is shown once a run, and only as the one
// modal call of the moment, so a failure that comes back at every tick never stacks boxes up.
#include <functional>
#include <set>
#include <string>

#include "platform/message_box.h"

namespace vek {

class OncePerRunMessages : public MessageBoxes {
public:
    // `runModal` runs a box as the window's one modal call and says whether it ran.
    using ModalRunner = std::function<bool(const std::function<void()>&)>;

    explicit OncePerRunMessages(MessageBoxes& inner) : inner_(inner) {}
    void SetModalRunner(ModalRunner runner) { runModal_ = std::move(runner); }

    // A text told already, or one that finds another box open, answers the first button unseen.
    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption = {},
                       int helpContext = 0) override;

private:
    MessageBoxes& inner_;
    ModalRunner runModal_;
    std::set<std::string> shown_;
};

}  // namespace vek
