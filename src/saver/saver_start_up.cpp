#include "saver/saver_start_up.h"

namespace vek {

int RunSaver(const SaverCommand& command, SaverStartUp& startUp) {
    switch (command.mode) {
        case SaverMode::Nothing:
            return 0;
        case SaverMode::PasswordChange:
            // No single-instance check: the password may be changed while the saver runs.
            if (!command.window) return kExitBadWindow;
            startUp.ChangePassword(startUp.IsLiveWindow(*command.window) ? *command.window : 0);
            return 0;
        case SaverMode::Preview:
            // A window that is not there would leave a full-screen window that no input reaches; one
            // over the whole screen, a disabled preview over it until the session ends.
            if (!command.window || !startUp.IsPreviewHost(*command.window)) return kExitBadWindow;
            break;
        default:
            break;
    }
    if (!startUp.AcquireInstanceMarker()) return 0;
    if (command.mode == SaverMode::Settings) startUp.RunSettings();
    if (command.mode == SaverMode::FullScreen) startUp.RunFullScreen();
    if (command.mode == SaverMode::Preview) startUp.RunPreview(*command.window);
    return 0;
}

}  // namespace vek
