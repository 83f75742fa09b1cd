#pragma once
// TMAIN, the changer's main window: a small strip of four buttons in a corner of the screen. Its
// creation loads the settings and installs the application's hooks; closing it ends the changer.
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <array>

#include "platform/win32/unique_handle.h"
#include "platform/win32/window.h"
#include "shell/changer_app.h"
#include "shell/quick_change.h"
#include "shell/win32/application_window.h"

namespace vek::win32 {

class MainWindow : public Window<MainWindow>, public QuickChangeSteps {
public:
    // Creates the window hidden; FormCreate runs during the creation.
    MainWindow(ChangerApp& app, ApplicationWindow& application);

    // Shows the window in its corner, as the message loop does at a normal start.
    void Show();
    // Runs the start-up loading from the message loop, whether or not the window is ever activated.
    void QueueStartupLoading();

    // The start-up loading, at the first activation.
    void FormActivate() override;
    void SyncSelectionToDesktop() override { app_.SyncSelectionToDesktop(); }
    void SelectNextCandidate() override { app_.SelectNextCandidate(); }
    void ChangeWallpaper() override { app_.ChangeWallpaper(); }
    void SettleWallpaperAtExit() override { app_.SettleWallpaperAtExit(); }
    void SaveSettings() override { app_.SaveSettings(); }
    void CloseMainWindow() override { SendMessageW(hwnd(), WM_CLOSE, 0, 0); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void SyncMenuChecks();
    void UpdatePaletteFlag();
    void CreateButtons();

    ChangerApp& app_;
    ApplicationWindow& application_;
    QuickChangeOnIdle quickChange_;
    UniqueHfont font_;
    std::array<UniqueHimagelist, 4> pictures_;
    HWND bitBtn1_ = nullptr, bitBtn2_ = nullptr, bitBtn3_ = nullptr, bitBtn4_ = nullptr;
};

}  // namespace vek::win32
