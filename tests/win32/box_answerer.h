#pragma once
// Answers a message box of this process from a second thread, as a user would, while the test's own
// thread sits in the box's modal loop.
#include <functional>
#include <string>
#include <vector>

namespace vek::win32 {

struct SeenBox {
    bool found = false;
    std::string caption;              // UTF-8
    std::string text;                 // UTF-8
    std::vector<std::string> labels;  // of the buttons OK, Cancel, Yes, No, Help, as present
};

// Runs `show`, which opens one message box, and presses the button `press` of that box; with a
// screenshot name the screen is kept as it shows the box.
SeenBox ShowAndAnswer(int press, const std::string& screenshot, const std::function<void()>& show);

}  // namespace vek::win32
