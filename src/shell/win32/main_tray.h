#pragma once
// TrayIcon1, the main window's notification-area icon: the program's picture with the tip
// "Vekﾁｪﾝｼﾞｬｰ". A short left click, a long left press and a right click become the main window's
// next, previous and come-back actions. The picture is loaded again whenever the application's window
// loads its icons again (a new DPI, a change of settings or theme, a restart of the shell).
#include <windows.h>

#include <functional>

#include "platform/win32/unique_handle.h"
#include "shell/tray_clicks.h"
#include "shell/tray_icon.h"
#include "shell/win32/application_window.h"

namespace vek::win32 {

struct MainTrayActions {
    std::function<void()> next;
    std::function<void()> previous;
    std::function<void()> showMainWindow;
    // The shell has started again; the icon, when it was wanted, has been offered to it anew.
    std::function<void()> shellRestarted;
};

class MainTray {
public:
    MainTray(TrayIconRegistry& registry, ApplicationWindow& application, MainTrayActions actions);
    ~MainTray();
    MainTray(const MainTray&) = delete;
    MainTray& operator=(const MainTray&) = delete;

    // Puts the icon into the notification area; false when the shell refuses it (there is none yet).
    bool Show();
    void Hide();
    bool Shown() const { return trayIcon1_.InTray(); }

private:
    void TrayIcon1MouseDown(TrayButton button);
    void TrayIcon1MouseUp(TrayButton button);
    void LoadPicture(UINT dpi);

    ApplicationWindow& application_;

    UniqueHicon picture_;
    TrayIcon trayIcon1_;
    TrayClickTiming timing_;
    MainTrayActions actions_;
};

}  // namespace vek::win32
