#pragma once
// Whether a full-screen program of another process is in front: a game, a video, a presentation,
// during which the changer holds its automatic changes back.
#include "platform/window_finder.h"

namespace vek {

// The desktop's and the shell's windows, which cover the screen without being a program in front.
inline constexpr const char* kShellWindowClasses[] = {"Progman", "WorkerW", "Shell_TrayWnd", "#32769"};
// A screen saver's full-screen window: it holds interval changes as a desktop window does, and it
// is never a program in front.
inline constexpr char kScreenSaverClass[] = "WindowsScreenSaverClass";

// The foreground window belongs to another process and covers its whole monitor, or the system says a
// full-screen program, Direct3D or a presentation is on. The changer's own windows, the desktop and
// the shell, and a screen saver never count.
bool FullScreenProgramInFront(const ForegroundWindow& front, UserNotificationState state);

}  // namespace vek
