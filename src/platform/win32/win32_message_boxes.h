#pragma once
// Message boxes through the W API, so the UTF-8 texts show on any system locale.
#include <windows.h>

#include "platform/message_box.h"

namespace vek::win32 {

class Win32MessageBoxes : public MessageBoxes {
public:
    // `helpFile` is opened at the box's help context when its help button is pressed.
    Win32MessageBoxes(std::string applicationTitle, std::string helpFile)
        : title_(std::move(applicationTitle)), helpFile_(std::move(helpFile)) {}
    // Boxes belong to the window the user is in: the active window, when it is `root` or a window it
    // owns (the program's forms, and their dialogs); otherwise to the window of SetOwner, if any.
    void SetOwnerRoot(HWND root) { root_ = root; }
    void SetOwner(HWND owner) { owner_ = owner; }
    void SetHelpFile(std::string helpFile) { helpFile_ = std::move(helpFile); }

    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption = {},
                       int helpContext = 0) override;

private:
    HWND Owner() const;

    std::string title_;
    std::string helpFile_;  // UTF-8
    HWND root_ = nullptr;
    HWND owner_ = nullptr;
};

}  // namespace vek::win32
