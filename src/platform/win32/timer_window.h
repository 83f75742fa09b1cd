#pragma once
// A message-only window that receives the ticks of timers (Win32Timer) for a form whose own window
// is made only when it is first shown: the ticks come whether or not that window exists. The window
// itself is made when the first timer is set, so a run that sets none (the one-shot change) has none.
#include <windows.h>

#include <functional>

#include "platform/win32/window.h"

namespace vek::win32 {

class TimerWindow : public Window<TimerWindow> {
public:
    // `tick` gets the id of every WM_TIMER that the window receives.
    explicit TimerWindow(std::function<void(UINT_PTR id)> tick) : tick_(std::move(tick)) {}

    // The window, made now when it does not exist yet.
    HWND Handle();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    std::function<void(UINT_PTR id)> tick_;
};

}  // namespace vek::win32
