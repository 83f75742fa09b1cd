#include "shell/exit_settle.h"

#include <string>

#include "base/ansi_text.h"
#include "base/errors.h"
#include "compose/composition_report.h"

namespace vek {

void SettleWallpaperAtExit(SettleContext& c) {
    if (!c.settings.NoRecord) {
        c.settings.LastWPS = ModeNumber(c.change.CurrentMode);
        return;
    }
    unsigned cp = c.composition.codePage.Number();
    if (UpperAnsi(c.start.StartWallpaperPath, cp) == ComposedWallpaperPath(c.start.ProgramFolder)) {
        c.change.CurrentPicturePath = c.start.StartComposedSource;
        c.change.ComposedSourcePath = c.start.StartComposedSource;
        CompositionSettings settings{c.settings.ManualDecColor, c.settings.Center};
        ComposeWallpaper(c.composition, c.messages, c.start.StartComposedSource, ModeFromNumber(c.start.StartMode),
                         c.usePalettedJpeg, settings);
    }
    const std::string tile = std::to_string(c.start.StartTileValue).substr(0, 1);
    if (!c.registry.WriteString("TileWallPaper", tile) || !c.registry.WriteString("WallPaperStyle", tile))
        throw VekError("デスクトップの設定を書き込めません。");
    c.system.SetWallpaper(c.start.StartWallpaperPath, true);
    c.saveAtClose = false;
}

}  // namespace vek
