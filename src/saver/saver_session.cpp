/*
 * Decides when the saver closes. Input goes through the password check, while RequestEnd skips it,
 * and both finish in Close, which acts once. The flags ended_, modal_ and endPending_ keep a close
 * from happening inside a modal call, and cursorHidden_ pairs each hiding of the cursor with one
 * showing.
 */
#include "saver/saver_session.h"

#include "settings/settings.h"

namespace vek {

void SaverSession::Started() {
    known_ = host_.CursorPosition();
    if (fullScreen_ && !cursorHidden_) {
        host_.ShowCursor(false);
        cursorHidden_ = true;
    }
}

void SaverSession::MouseMoved(ScreenPoint at) {
    // Moves during a modal call are ignored; RunModal then reads the cursor's place afresh, so
    // they do not count afterwards either.
    if (!fullScreen_ || ended_ || modal_ || at == known_) return;
    known_ = at;
    CheckPasswordAndClose();
}

void SaverSession::KeyPressed() {
    if (!fullScreen_ || ended_ || modal_) return;
    CheckPasswordAndClose();
}

void SaverSession::RequestEnd() {
    if (ended_) return;
    if (modal_) {
        endPending_ = true;
        return;
    }
    Close();
}

void SaverSession::CheckPasswordAndClose() {
    if (!host_.PasswordRequired()) {
        Close();
        return;
    }
    host_.ShowCursor(true);
    cursorHidden_ = false;
    PasswordAnswer answer = PasswordAnswer::Refused;
    RunModal([&] { answer = host_.VerifyPassword(); });
    // An end requested during the dialog was carried out as RunModal returned, so the answer no
    // longer matters and the cursor must stay visible.
    if (ended_) return;
    if (answer != PasswordAnswer::Refused) {
        Close();
        return;
    }
    host_.ShowCursor(false);
    cursorHidden_ = true;
}

void SaverSession::Close() {
    if (ended_) return;
    // Set before the host is called, so a call that comes back in from CloseWindow does nothing.
    ended_ = true;
    endPending_ = false;
    if (cursorHidden_) {
        host_.ShowCursor(true);
        cursorHidden_ = false;
    }
    host_.CloseWindow();
}

bool ScreenSaverPasswordRequired(DesktopRegistry& registry) {
    std::optional<std::string> value = registry.ReadString("ScreenSaveUsePassword");
    if (!value) return false;
    std::optional<int32_t> number = ParseIniInteger(*value);
    return number && *number != 0;
}

}  // namespace vek
