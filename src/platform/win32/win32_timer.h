#pragma once
// A timer of a window (SetTimer / KillTimer without a callback): its ticks arrive as WM_TIMER with
// its id, and the window hands them on only while Running(), because a KillTimer leaves ticks that
// are already queued behind.
#include <windows.h>

#include "platform/timer.h"
#include "platform/win32/timer_window.h"

namespace vek::win32 {

class Win32Timer : public Timer {
public:
    Win32Timer(TimerWindow& window, UINT_PTR id) : window_(window), id_(id) {}
    ~Win32Timer() override { Kill(); }
    Win32Timer(const Win32Timer&) = delete;
    Win32Timer& operator=(const Win32Timer&) = delete;

    void Set(uint32_t milliseconds) override;
    void Kill() override;
    bool Running() const override { return running_; }
    UINT_PTR Id() const { return id_; }

private:
    TimerWindow& window_;
    UINT_PTR id_;
    bool running_ = false;
};

}  // namespace vek::win32
