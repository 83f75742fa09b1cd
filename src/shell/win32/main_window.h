#pragma once
// TMAIN, the changer's main window: a small strip of four buttons in a corner of the screen. Its
// creation loads the settings and installs the application's hooks; closing it ends the changer.
#include <windows.h>

#include <array>

#include "platform/win32/dialog.h"
#include "platform/win32/unique_handle.h"
#include "shell/changer_app.h"
#include "shell/main_window_layout.h"
#include "shell/quick_change.h"
#include "shell/win32/application_window.h"

namespace vek::win32 {

class MainWindow : public Dialog<MainWindow>, public QuickChangeSteps {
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

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void SyncMenuChecks();
    void UpdatePaletteFlag();
    // Sizes the window, places the buttons and gives them their font and pictures, all at `dpi`.
    void LayOut(UINT dpi);
    void PlaceNextButton(UINT dpi);
    void SetButtonPictures(UINT dpi);
    void DpiChanged(UINT dpi, LPARAM suggested);
    void Activated(WPARAM wParam, LPARAM lParam);
    void Close();

    ChangerApp& app_;
    ApplicationWindow& application_;
    QuickChangeOnIdle quickChange_;
    UniqueHfont font_;
    std::array<UniqueHimagelist, 4> pictures_;
    // Where "次" is at 96 DPI: FormShow moves it.
    ControlRect nextButton_ = kBitBtn4;
};

}  // namespace vek::win32
