#pragma once
// TCallbackWindow: the one hidden child window of the process that receives the shell's notifications
// for every notification-area icon, their single-click waits, and the shell's "TaskbarCreated" after
// it has started again, which its top-level parent passes on to it (a broadcast reaches top-level
// windows only). It is the notification area for the tray icon components and owns their
// registry. The components must go before it; each takes its icon out of the area as it goes.
#include <windows.h>

#include "platform/notification_area.h"
#include "platform/win32/window.h"
#include "shell/tray_icon.h"

namespace vek::win32 {

// The message the shell sends for our icons: wParam the icon's identifier, lParam the mouse message.
inline constexpr UINT kTrayCallbackMessage = 0x04C8;

// "TaskbarCreated", registered by name: the shell broadcasts it to every top-level window when it has
// started again.
UINT TaskbarCreatedMessage();

class TrayCallbackWindow : public Window<TrayCallbackWindow>, public NotificationArea {
public:
    // `parent`: a top-level window of the program, which it never leaves.
    explicit TrayCallbackWindow(HWND parent);

    TrayIconRegistry& registry() { return registry_; }

    bool Add(const NotifyIconData& data) override;
    bool Modify(const NotifyIconData& data) override;
    void Delete(int id) override;
    uint32_t DoubleClickTime() override { return GetDoubleClickTime(); }
    void StartClickWait(int id, uint32_t milliseconds) override;
    void CancelClickWait(int id) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    bool Notify(DWORD action, const NotifyIconData& data);
    void ShellNotification(int id, UINT mouseMessage);

    TrayIconRegistry registry_{*this};
};

}  // namespace vek::win32
