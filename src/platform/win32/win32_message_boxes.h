#pragma once
// Message boxes through the W API, so the UTF-8 texts show on any system locale.
#include <windows.h>

#include <functional>

#include "platform/message_box.h"

namespace vek::win32 {

class Win32MessageBoxes : public MessageBoxes {
public:
    // Opens the help at a box's help context when its help button is pressed, owned by the box's owner.
    using HelpOpener = std::function<void(HWND owner, int helpContext)>;

    explicit Win32MessageBoxes(std::string applicationTitle) : title_(std::move(applicationTitle)) {}
    // Boxes belong to the window the user is in: the active window, when it is `root` or a window it
    // owns (the program's forms, and their dialogs); otherwise to the window of SetOwner, if any.
    void SetOwnerRoot(HWND root) { root_ = root; }
    void SetOwner(HWND owner) { owner_ = owner; }
    void SetHelpOpener(HelpOpener openHelp) { openHelp_ = std::move(openHelp); }

    MessageAnswer Show(MessageKind kind,
                       const std::string& text,
                       MessageButtons buttons,
                       const std::string& caption = {},
                       int helpContext = 0) override;

private:
    HWND Owner() const;

    std::string title_;
    HelpOpener openHelp_;
    HWND root_ = nullptr;
    HWND owner_ = nullptr;
};

}  // namespace vek::win32
