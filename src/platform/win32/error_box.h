#pragma once
// The standard error box: every window procedure and timer callback catches what escapes it and
// shows it here; the program goes on.
#include <windows.h>

#include <exception>
#include <stdexcept>

namespace vek::win32 {

void ShowErrorBox(HWND owner, const std::exception& error);

// Runs `body`, showing any exception in the standard error box; no exception crosses a Win32 frame.
template <typename F>
void GuardCallback(HWND owner, F&& body) noexcept {
    try {
        body();
    } catch (const std::exception& e) {
        ShowErrorBox(owner, e);
    } catch (...) {
        ShowErrorBox(owner, std::runtime_error("unknown error"));
    }
}

}  // namespace vek::win32
