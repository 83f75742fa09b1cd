// The main window's actions: its four buttons, its context menu, minimising into the notification
// area and coming back from it, and the quick change of a "/q" start.
#include <windowsx.h>

#include "resources/main_menu_ids.h"
#include "resources/main_window_ids.h"
#include "shell/win32/main_window.h"

namespace vek::win32 {

void MainWindow::Command(int id) {
    switch (id) {
        case IDC_BITBTN1:
            return BitBtn1Click();
        case IDC_BITBTN2:
            return BitBtn2Click();
        case IDC_BITBTN3:
            return BitBtn3Click();
        case IDC_BITBTN4:
            return BitBtn4Click();
        case IDM_KC1:
            return SwitchClick(IDM_KC1, MenuSwitch::Saver);
        case IDM_KM1:
            return SwitchClick(IDM_KM1, MenuSwitch::NoRecord);
        case IDM_K1:
            return SwitchClick(IDM_K1, MenuSwitch::AutoDelete);
        case IDM_KC2:
            return KC2Click();
        case IDM_KA1:
            return KA1Click();
        case IDM_KX1:
            return KX1Click();
    }
}

// "候補": the list window, with the interval timer paused until it closes.
void MainWindow::BitBtn1Click() {
    app_.PauseIntervalTimer();
    if (forms_.showListWindow) forms_.showListWindow();
}

// "Mode": the options window in place of the main window.
void MainWindow::BitBtn2Click() {
    CloseListWindow();
    RunInPlace(forms_.runOptionsWindow);
}

void MainWindow::BitBtn3Click() {
    app_.ChangeToPreviousWallpaper();
}

void MainWindow::BitBtn4Click() {
    app_.ChangeToNextWallpaper();
}

// "ｽｸﾘｰﾝｾｰﾊﾞ機能使用" stays off without our saver beside the changer.
void MainWindow::SwitchClick(int id, MenuSwitch which) {
    popupMenu1_.SetChecked(id, app_.SetMenuSwitch(which, !popupMenu1_.Checked(id)));
}

void MainWindow::KC2Click() {
    application_.ShowHelp(hwnd(), HelpTopic::Contents);
}

void MainWindow::KA1Click() {
    RunInPlace(forms_.runAboutBox);
}

void MainWindow::RunInPlace(const std::function<void()>& dialog) {
    ShowWindow(hwnd(), SW_HIDE);
    reach_.RunModal([&] {
        if (dialog) dialog();
    });
    Show();
}

void MainWindow::KX1Click() {
    PostClose();
}

void MainWindow::ContextMenu(LPARAM at) {
    POINT point{GET_X_LPARAM(at), GET_Y_LPARAM(at)};
    if (point.x == -1 && point.y == -1) {  // from the keyboard: at the window's corner
        RECT outer;
        GetWindowRect(hwnd(), &outer);
        point = {outer.left, outer.top};
    }
    popupMenu1_.Popup(hwnd(), point);
}

bool MainWindow::WMSysCommand(WPARAM command) {
    if ((command & 0xFFF0) != SC_MINIMIZE) return false;
    reach_.Minimize();
    return true;
}

void MainWindow::CloseListWindow() {
    if (forms_.closeListWindow) forms_.closeListWindow();
}

void MainWindow::HideWindow() {
    ShowWindow(application_.hwnd(), SW_HIDE);
    ShowWindow(hwnd(), SW_HIDE);
}

void MainWindow::ShowWindowInCorner() {
    application_.ShowTaskBarEntry();
    Show();
}

// A right click on the icon: the task-bar entry, and the window in its corner, in place of the icon.
void MainWindow::ShowFromTray() {
    ShowWindow(application_.hwnd(), SW_RESTORE);
    ShowOpened();
}

void MainWindow::ComeForward() {
    if (ended_) return;
    switch (reach_.ComeForward()) {
        case ComeForwardStep::ActivateWindowInFront:
            application_.ActivateWindowInFront();
            break;
        case ComeForwardStep::ShowFromTray:
            ShowFromTray();
            break;
        case ComeForwardStep::ActivateMainWindow:
            SetForegroundWindow(hwnd());
            break;
    }
}

// A quick change that fails leaves the changer running hidden, with its window as a resident one has:
// it must have its icon, or show itself.
void MainWindow::RunQuickChange() {
    try {
        quickChange_.Run(*this);
    } catch (...) {
        WindowIfPossible();
        EnsureReachable();
        throw;
    }
}

}  // namespace vek::win32
