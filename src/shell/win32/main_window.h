#pragma once
// TMAIN, the changer's main window: a small strip of four buttons in a corner of the screen, with a
// context menu, that minimises into a notification-area icon. Its creation loads the settings and
// installs the application's hooks; its window is made when first wanted, and its face (the buttons
// with their size, fonts and pictures, the hint) when it first shows; closing it ends the changer.
#include <windows.h>

#include <array>
#include <functional>

#include "platform/win32/common_controls.h"
#include "platform/win32/dialog.h"
#include "platform/win32/unique_handle.h"
#include "shell/main_window_host.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_reach.h"
#include "shell/quick_change.h"
#include "shell/win32/application_window.h"
#include "shell/win32/main_menu.h"
#include "shell/win32/main_tray.h"
#include "shell/win32/tray_callback_window.h"

namespace vek::win32 {

// The message a second start of the changer posts to the running one's main window: come forward.
UINT ComeForwardMessage();

// The other forms as the main window's actions reach them.
struct MainWindowForms {
    std::function<void()> showListWindow;  // without waiting, with the focus
    std::function<void()> closeListWindow;
    std::function<bool()> listWindowShown;
    std::function<void()> runOptionsWindow;  // returns when the options window has closed
    std::function<void()> runAboutBox;       // modal
    // The window of a form (FORM_TFLIST ... FORM_TSCRN), made now when it does not exist yet. Until the
    // forms are set (a message may come while they are being created), the answer is nullptr.
    std::function<HWND(int form)> formWindow;
};

class MainWindow : public Dialog<MainWindow>, public QuickChangeSteps, private ReachSteps, private HotKeyRegistrar {
public:
    // Runs FormCreate, which puts the icon into the notification area. The window comes hidden with it,
    // except for a one-shot change, which makes it only when it needs it: to show it, or a box over
    // it, or to stay running after a failure. The installer ends a running changer through it.
    MainWindow(MainWindowHost& app, ApplicationWindow& application, TrayCallbackWindow& tray);
    ~MainWindow() { application_.SetCloseHook(nullptr); }  // the application's window outlives it

    // The forms created after the main window.
    void SetForms(MainWindowForms forms) { forms_ = std::move(forms); }
    // A hidden changer is reached through its icon; when the notification area refuses the icon (the
    // shell is not up yet), the main window shows instead until the shell comes.
    void EnsureReachable() { reach_.EnsureReachable(); }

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
    void CloseMainWindow() override { Close(); }

    // The check mark of a context-menu item.
    bool MenuChecked(int id) const { return popupMenu1_.Checked(id); }
    // The options window sets the screen-saver item's mark at its box's click, and every mark from the
    // settings on its OK.
    void MarkSaverItem(bool checked);
    void SyncMenuChecks();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormCreate();
    bool Register(HotKeyAction action, int value) override;
    void Unregister(HotKeyAction action) override;
    void HotKey(WPARAM id);
    // The window, made now when it does not exist yet; none once the changer has ended.
    HWND Window();
    HWND WindowIfPossible() noexcept;
    // Runs `body`; what escapes it shows in the standard error box over the window, made for it when
    // it does not exist yet.
    void Guarded(const std::function<void()>& body);
    void MakeFace();
    void CreateHint();
    void Command(int id);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // The context menu's switches: the mark turns over, and shows the setting as now in force.
    void SwitchClick(int id, MenuSwitch which);
    void KC2Click();
    void KA1Click();
    void KX1Click();
    void ContextMenu(LPARAM at);
    // SC_MINIMIZE: into the notification area. False for every other command (the default handling).
    bool WMSysCommand(WPARAM command);
    void ShowFromTray();
    // The user opens the window (from the icon, or by restoring the application): it shows, and then
    // what a hidden start's loading held shows over it.
    void ShowOpened();
    // The options window and the version dialog take the window's place while they run.
    void RunInPlace(const std::function<void()>& dialog);

    void CloseListWindow() override;
    bool OfferIcon() override { return tray_.Show(); }
    bool IconInTray() const override { return tray_.Shown(); }
    bool WindowVisible() const override { return IsWindowVisible(hwnd()) != FALSE; }
    void HideWindow() override;
    void ShowWindowInCorner() override;
    void ComeForward();
    void RunQuickChange();
    void FormShow();
    void FormClose();
    void UpdatePaletteFlag();
    // Sizes the window, places the buttons and gives them their font and pictures, all at `dpi`.
    void LayOut(UINT dpi);
    void PlaceNextButton(UINT dpi);
    void SetButtonPictures(UINT dpi);
    void DpiChanged(UINT dpi, LPARAM suggested);
    void Activated(WPARAM wParam, LPARAM lParam);
    // The window closes once the current message has been handled; without one, at once.
    void PostClose();
    // The close step, once; then the icon goes and the message loop ends.
    void Close();
    void Ended();

    MainWindowHost& app_;
    ApplicationWindow& application_;
    MainWindowForms forms_;
    QuickChangeOnIdle quickChange_;
    MainMenu popupMenu1_;
    MainTray tray_;
    MainWindowReach reach_{*this};
    bool faceMade_ = false;
    bool ended_ = false;
    UniqueHfont font_;
    std::array<UniqueHimagelist, 4> pictures_;
    // Where "次" is at 96 DPI: FormShow moves it.
    ControlRect nextButton_ = kBitBtn4;
};

}  // namespace vek::win32
