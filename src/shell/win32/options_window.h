#pragma once
// TMODE, the options window. The form is created at start and lives for the whole run, because the
// change scheduler's timers are its own: their ticks arrive whether or not it is shown. Its window,
// with the five pages' controls, is made when it is first shown (or asked for). The main window shows
// it modally; its pages edit the settings, which OK applies and every close writes.
#include <windows.h>

#include <functional>

#include "platform/win32/dialog.h"
#include "platform/win32/dpi.h"
#include "platform/win32/timer_window.h"
#include "platform/win32/win32_port_probe.h"
#include "platform/win32/win32_power_source.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window_finder.h"
#include "music/changer_music.h"
#include "platform/message_box.h"
#include "platform/system_parameters.h"
#include "shell/options_window_host.h"
#include "shell/win32/application_window.h"
#include "shell/win32/viewer_window.h"

namespace vek::win32 {

// The timer ids of the window; 1 is the slide show's.
enum OptionsTimer : UINT_PTR { kTimer1 = 1, kTimer2 = 2, kTimer3 = 3, kTimer4 = 4 };

// The main menu's check marks that the window sets: the screen-saver item at the box's click, and
// all of them from the settings on OK.
struct MainMenuMarks {
    std::function<void(bool checked)> saverItem;
    std::function<void()> fromSettings;
};

// What the slide show of the page "ｽｸﾘｰﾝｾｰﾊﾞｰ" shows on and plays with.
struct SlideShowParts {
    ViewerWindow& viewer;
    ChangerMusic& music;
    MessageBoxes& boxes;
    SystemParameters& system;
};

class OptionsWindow : public Dialog<OptionsWindow> {
public:
    OptionsWindow(OptionsWindowHost& app, ApplicationWindow& application, const SlideShowParts& slideShow);
    ~OptionsWindow();

    void SetMainMenuMarks(MainMenuMarks marks) { menuMarks_ = std::move(marks); }

    // Shown modally, filled from the settings; returns after the close step, with IDOK or IDCANCEL.
    INT_PTR Run();

    // The window, made now when it does not exist yet.
    using Dialog::View;

    // The activation step, also run for a hidden start that never activates the window: resumes the
    // interval timer when automatic change at an interval is on.
    void FormActivate();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CreateView();
    void FormShow();
    void FormClose();
    void Command(int id, int code);
    bool Notify(const NMHDR& header);
    void TimerTick(UINT_PTR id);

    // The pages (options_window_pages.cpp).
    void CreatePages();
    void ShowPage(int page);
    void SettingsToControls();
    OptionsControls ReadControls() const;
    void UpdateChangeControls();
    void UpdateSaverControls();
    void UpdateHotKeyControls();
    void CB_AutoUpdateClick();
    void CheckBox1Click();
    void CheckBox7Click();
    void RadioGroup1Click();
    void CheckListBox1Click();
    void DpiChanged(UINT dpi);
    void DrawPortItem(const DRAWITEMSTRUCT& item) const;
    void FillPortList();
    void FillPluginList();
    void Button3Click();
    void BitBtn1Click();

    // The slide show (options_slide_show.cpp).
    void Button1Click();
    void Timer1Timer();
    void SlideShowTick();
    void ShowSlide();
    bool PortsBusy();
    void TellPortsBusy();

    OptionsWindowHost& app_;
    ApplicationWindow& application_;
    MainMenuMarks menuMarks_;
    bool testWithMusic_ = false;
    Win32WindowFinder windows_;
    Win32PortProbe ports_;
    Win32PowerSource power_;
    // The timers tick on their own window, made when the first of them is set.
    TimerWindow timerWindow_{[this](UINT_PTR id) { TimerTick(id); }};
    Win32Timer timer1_{timerWindow_, kTimer1}, timer2_{timerWindow_, kTimer2}, timer3_{timerWindow_, kTimer3},
        timer4_{timerWindow_, kTimer4};
    // On the timers from the form's creation at start to its end, with its port marks from the settings.
    ChangeScheduler& scheduler_;
    SlideShowParts parts_;
    ChangerSlideShow slideShow_;
    bool savedSaverActive_ = false;
    UINT dpi_ = kDefaultDpi;  // the window's, at which the port list draws its rows
};

}  // namespace vek::win32
