#pragma once
// TMODE, the options window. It is created hidden at start and lives for the whole run, because the
// change scheduler's timers are its own: their ticks arrive here whether or not it is shown.
#include <windows.h>

#include <optional>

#include "platform/win32/dialog.h"
#include "platform/win32/win32_port_probe.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window_finder.h"
#include "shell/changer_app.h"

namespace vek::win32 {

// The timer ids of the window; 1 is the slide show's.
enum OptionsTimer : UINT_PTR { kTimer2 = 2, kTimer3 = 3, kTimer4 = 4 };

class OptionsWindow : public Dialog<OptionsWindow> {
public:
    OptionsWindow(ChangerApp& app, HWND owner, MessageLoop& loop);
    ~OptionsWindow();

    // The activation step, also run for a hidden start that never activates the window: resumes the
    // interval timer when automatic change at an interval is on.
    void FormActivate();

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormCreate();
    void FormClose();
    void TimerTick(UINT_PTR id);

    ChangerApp& app_;
    Win32WindowFinder windows_;
    Win32PortProbe ports_;
    // Made at the creation, when the window exists.
    std::optional<Win32Timer> timer2_, timer3_, timer4_;
};

}  // namespace vek::win32
