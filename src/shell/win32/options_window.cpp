#include "shell/win32/options_window.h"

#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include "resources/options_window_ids.h"
#include "shell/win32/tab_pages.h"

namespace vek::win32 {

OptionsWindow::OptionsWindow(OptionsWindowHost& app, ApplicationWindow& application, const SlideShowParts& slideShow)
    : app_(app),
      application_(application),
      scheduler_(app.AttachScheduler({timer2_, timer3_, timer4_}, windows_, ports_, power_)),
      parts_(slideShow),
      slideShow_(app.SlideShow()) {
    DeferModeless(L"TMODE", IDD_OPTIONS_WINDOW, application.hwnd(), application.Loop());
}

OptionsWindow::~OptionsWindow() {
    app_.DetachScheduler();
}

void OptionsWindow::CreateView() {
    StandControlsOnTabPages(hwnd(), Item(IDC_MODE_PAGECONTROL1));
    CreatePages();
}

INT_PTR OptionsWindow::Run() {
    View();
    FormShow();
    INT_PTR result = ShowModal();
    // A settings file that cannot be written is said here, so the main window still comes back.
    GuardCallback(hwnd(), [this] { FormClose(); });
    return result;
}

// The controls are filled first: setting a box from code sends no click, so the enabling rules and
// the flags that follow the boxes read the new showing's values only after the fill. The saver's
// settings dialog may have changed some of them in the file meanwhile; the menu's marks follow too.
void OptionsWindow::FormShow() {
    app_.TakeSaverEdits();
    if (menuMarks_.fromSettings) menuMarks_.fromSettings();
    SettingsToControls();
    FillPluginList();
    UpdateChangeControls();
    UpdateSaverControls();
    UpdateHotKeyControls();
    CB_AutoUpdateClick();
    CheckBox1Click();
    CheckBox7Click();
    RadioGroup1Click();
}

// Also when the window is active again after the slide show.
void OptionsWindow::FormActivate() {
    timer1_.Kill();
    app_.ResumeIntervalTimer();
}

void OptionsWindow::FormClose() {
    app_.CloseOptions();
}

// "決定": the settings from the controls, the lists loaded again, the interval counted from 0.
void OptionsWindow::BitBtn1Click() {
    app_.ApplyOptions(ReadControls());
    // Without the saver beside the changer the registration turns the option off again.
    CheckDlgButton(hwnd(), IDC_MODE_CHECKBOX2, app_.OptionsShown().CheckBox2 ? BST_CHECKED : BST_UNCHECKED);
    UpdateChangeControls();
    UpdateSaverControls();
    if (menuMarks_.fromSettings) menuMarks_.fromSettings();
    EndModal(IDOK);
}

void OptionsWindow::Command(int id, int code) {
    switch (id) {
        case IDOK:
            return BitBtn1Click();
        case IDCANCEL:
            return EndModal(IDCANCEL);
        case IDC_MODE_CHECKBOX3:
            return UpdateChangeControls();
        case IDC_MODE_CHECKBOX2:
            return UpdateSaverControls();
        case IDC_MODE_CHECKBOX7:
            return CheckBox7Click();
        case IDC_MODE_CB_HOTKEYS:
            return UpdateHotKeyControls();
        case IDC_MODE_CB_AUTOUPDATE:
            return CB_AutoUpdateClick();
        case IDC_MODE_CHECKBOX1:
            return CheckBox1Click();
        case IDC_MODE_RADIOGROUP1_0:
        case IDC_MODE_RADIOGROUP1_1:
        case IDC_MODE_RADIOGROUP1_2:
            return RadioGroup1Click();
        case IDC_MODE_CHECKLISTBOX1:
            if (code == LBN_SELCHANGE) CheckListBox1Click();
            return;
        case IDC_MODE_BUTTON1:
            return Button1Click();
        case IDC_MODE_BUTTON3:
            return Button3Click();
    }
}

bool OptionsWindow::Notify(const NMHDR& header) {
    if (header.idFrom != IDC_MODE_PAGECONTROL1 || header.code != TCN_SELCHANGE) return false;
    ShowPage(static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0)));
    return true;
}

// A KillTimer leaves ticks that were already queued behind; a stopped timer's tick is dropped here.
void OptionsWindow::TimerTick(UINT_PTR id) {
    if (id == kTimer1 && timer1_.Running()) Timer1Timer();
    if (id == kTimer2 && timer2_.Running()) scheduler_.Timer2Timer();
    if (id == kTimer3 && timer3_.Running()) scheduler_.Timer3Timer();
    if (id == kTimer4 && timer4_.Running()) scheduler_.Timer4Timer();
}

INT_PTR OptionsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            CreateView();
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
            return FALSE;
        case WM_COMMAND:
            Command(LOWORD(wParam), HIWORD(wParam));
            return TRUE;
        case WM_NOTIFY:
            return Notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_DPICHANGED:
            DpiChanged(HIWORD(wParam));
            return FALSE;  // the default handling moves and scales the window
        case WM_DRAWITEM:
            DrawPortItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_HELP:
            application_.ShowHelp(hwnd(), OptionsWindowHelpTopic(static_cast<int>(
                                              SendMessageW(Item(IDC_MODE_PAGECONTROL1), TCM_GETCURSEL, 0, 0))));
            return TRUE;
        case WM_TIMER:
            // A tick sent to the window itself counts as one of its timers'.
            TimerTick(wParam);
            return TRUE;
        case WM_CLOSE:
            // Hidden, never destroyed before the end: its timers run on. Hiding ends the modal showing.
            ShowWindow(hwnd(), SW_HIDE);
            return TRUE;
    }
    return FALSE;
}

}  // namespace vek::win32
