#include "shell/saver_registration.h"

#include "base/errors.h"

namespace vek {

bool RegisterSaver(TSettings& settings, const SaverRegistrationServices& services) {
    if (!settings.Auto_SS) {
        services.system.SetScreenSaverActive(false);
        return true;
    }
    const std::string saver = services.files.ProgramFolder() + kSaverFileName;
    if (!services.files.Exists(saver)) {
        settings.Auto_SS = false;
        services.boxes.Show(MessageKind::Warning,
                            FillTemplate(kSaverMissingMessage, {services.codePage.AnsiToUtf8(saver)}),
                            MessageButtons::Ok);
        return false;
    }
    // The system resolves the bare name to its own SYSTEM.INI, which an NT system maps to the
    // user's desktop settings.
    services.profile.WriteString("SYSTEM.INI", "boot", "SCRNSAVE.EXE", saver);
    services.system.SetScreenSaverTimeout(settings.SaverTimeout);
    services.system.SetScreenSaverActive(true);
    return true;
}

}  // namespace vek
