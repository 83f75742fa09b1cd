#pragma once
// When the slide show ends: on a key or a real mouse move in the full-screen run, after the system's
// password check when the user has a password; at once on a request of its own (a busy port, a host
// window that has gone). Only one modal call runs at a time, and an end decided while it runs is
// carried out after it returns, so the window never goes away under a dialog's loop.
#include <optional>
#include <string>

#include "platform/desktop_registry.h"

namespace vek {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

enum class PasswordAnswer {
    Accepted,
    Refused,    // wrong or cancelled: the slide show goes on
    NoChecker,  // no password library, or one without its check: as if there were no password
};

// What the session asks of its window.
class SaverWindowHost {
public:
    virtual ~SaverWindowHost() = default;
    virtual ScreenPoint CursorPosition() = 0;
    virtual void ShowCursor(bool shown) = 0;
    virtual bool PasswordRequired() = 0;
    // Modal: runs the password library's dialog.
    virtual PasswordAnswer VerifyPassword() = 0;
    virtual void CloseWindow() = 0;
};

class SaverSession {
public:
    SaverSession(bool fullScreen, SaverWindowHost& host) : fullScreen_(fullScreen), host_(host) {}

    // The window is up: the cursor's place is known from now on, and full screen it is hidden.
    void Started();
    // The cursor seen at `at`. The system also reports moves when a window appears or closes under a
    // still cursor; only a change of place counts.
    void MouseMoved(ScreenPoint at);
    void KeyPressed();
    // Ends without a password check, after the modal call that runs, if any.
    void RequestEnd();

    // Runs `call` (a message box, a dialog) as the one modal call of the moment; false when another
    // runs already and `call` was not run. The cursor's place is read again afterwards.
    template <typename F>
    bool RunModal(F&& call) {
        if (modal_) return false;
        modal_ = true;
        call();
        modal_ = false;
        known_ = host_.CursorPosition();
        if (endPending_) Close();
        return true;
    }
    bool InModalCall() const { return modal_; }
    bool Ended() const { return ended_; }

private:
    void CheckPasswordAndClose();
    void Close();

    bool fullScreen_;
    SaverWindowHost& host_;
    ScreenPoint known_;
    bool modal_ = false;
    bool endPending_ = false;
    bool ended_ = false;
    bool cursorHidden_ = false;
};

// "ScreenSaveUsePassword" holds an integer other than 0. Missing or not a number: no password.
bool ScreenSaverPasswordRequired(DesktopRegistry& registry);

}  // namespace vek
