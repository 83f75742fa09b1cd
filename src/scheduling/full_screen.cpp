/*
 * Tests exclusions first, then the system's state, then whether the window covers its monitor's
 * rectangle.
 */
#include "scheduling/full_screen.h"

#include <string_view>

namespace vek {

bool FullScreenProgramInFront(const ForegroundWindow& front, UserNotificationState state) {
    // Must precede the state test: otherwise a Busy state would count the changer's own window or
    // a saver.
    if (front.present && (front.ownProcess || front.className == kScreenSaverClass)) return false;
    if (state == UserNotificationState::Busy || state == UserNotificationState::FullScreenDirect3D ||
        state == UserNotificationState::Presentation)
        return true;
    if (!front.present || front.desktopOrShell) return false;
    for (std::string_view shell : kShellWindowClasses)
        if (front.className == shell) return false;
    const ScreenRect &w = front.window, &m = front.monitor;
    // An empty rectangle such as 0,0,0,0 would otherwise pass as covered.
    const bool monitorKnown = m.right > m.left && m.bottom > m.top;
    return monitorKnown && w.left <= m.left && w.top <= m.top && w.right >= m.right && w.bottom >= m.bottom;
}

}  // namespace vek
