#include "shell/win32/options_window.h"

#include "resources/options_window_ids.h"

namespace vek::win32 {

OptionsWindow::OptionsWindow(ChangerApp& app, HWND owner, MessageLoop& loop) : app_(app) {
    RegisterDialogClass(WindowClass{L"TMODE"});
    CreateModeless(IDD_OPTIONS_WINDOW, owner, loop);
}

OptionsWindow::~OptionsWindow() {
    app_.DetachScheduler();
}

void OptionsWindow::FormCreate() {
    app_.portChecks = PortSelectToChecks(app_.settings.PortSelect);
    timer2_.emplace(hwnd(), kTimer2);
    timer3_.emplace(hwnd(), kTimer3);
    timer4_.emplace(hwnd(), kTimer4);
    app_.AttachScheduler({*timer2_, *timer3_, *timer4_}, windows_, ports_);
}

void OptionsWindow::FormActivate() {
    app_.ResumeIntervalTimer();
}

void OptionsWindow::FormClose() {
    app_.ArmScheduler();
}

// A KillTimer leaves ticks that were already queued behind; a stopped timer's tick is dropped here.
void OptionsWindow::TimerTick(UINT_PTR id) {
    ChangeScheduler* scheduler = app_.Scheduler();
    if (!scheduler) return;
    if (id == kTimer2 && timer2_->Running()) scheduler->Timer2Timer();
    if (id == kTimer3 && timer3_->Running()) scheduler->Timer3Timer();
    if (id == kTimer4 && timer4_->Running()) scheduler->Timer4Timer();
}

INT_PTR OptionsWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            FormCreate();
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) FormActivate();
            return FALSE;
        case WM_TIMER:
            TimerTick(wParam);
            return TRUE;
        case WM_CLOSE:
            // Hidden, never destroyed before the end: its timers run on.
            ShowWindow(hwnd(), SW_HIDE);
            FormClose();
            return TRUE;
    }
    return FALSE;
}

}  // namespace vek::win32
