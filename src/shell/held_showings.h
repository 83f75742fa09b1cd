#pragma once
// The message boxes every part of the changer shows through. While held (the start-up loading of a
// hidden start, at log-on), what would show waits in order: boxes with only an OK button, answered
// OK, and any other showing handed to ShowOrKeep, such as the list window. The first time the user
// opens the window, ShowKept shows it all, once.
#include <functional>
#include <string>
#include <vector>

#include "platform/message_box.h"

namespace vek {

class HeldShowings : public MessageBoxes {
public:
    explicit HeldShowings(MessageBoxes& boxes) : boxes_(boxes) {}

    void Hold() { holding_ = true; }
    // What shows from now on shows at once; what was kept still waits for ShowKept.
    void StopHolding() { holding_ = false; }
    // Runs `show` now, or keeps it in its place among the kept boxes.
    void ShowOrKeep(std::function<void()> show);
    // Shows what was kept, in the order it came; later calls show nothing more.
    void ShowKept();

    // A box that asks the user to choose cannot be answered for them: it shows at once, held or not.
    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption = {},
                       int helpContext = 0) override;

private:
    MessageBoxes& boxes_;
    bool holding_ = false;
    std::vector<std::function<void()>> kept_;
};

}  // namespace vek
