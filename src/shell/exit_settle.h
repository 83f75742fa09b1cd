#pragma once
// What the changer leaves on the desktop when it ends: the mode last applied is recorded, or, with
// NoRecord, the wallpaper found at start is put back.
#include "candidates/wallpaper_change.h"
#include "compose/compose_wallpaper.h"
#include "platform/message_box.h"
#include "platform/desktop_registry.h"
#include "platform/system_parameters.h"
#include "settings/settings.h"
#include "shell/startup_loading.h"

namespace vek {

struct SettleContext {
    TSettings& settings;
    const StartValues& start;
    WallpaperChangeState& change;
    const TCandidateList& list;  // the active list, whose entries follow the start picture on other monitors
    bool& saveAtClose;
    bool usePalettedJpeg;
    const CompositionServices& composition;
    MessageBoxes& messages;
    DesktopRegistry& registry;
    SystemParameters& system;
};

// With NoRecord the start wallpaper is restored (its VEKTEMP.BMP composed again from the picture it
// came from, for every monitor as a change composes it) and saveAtClose is cleared, so a later close neither settles
// nor saves again.
void SettleWallpaperAtExit(SettleContext& context);

}  // namespace vek
