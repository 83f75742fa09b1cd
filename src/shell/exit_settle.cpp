/*
 * Settles the desktop when the program ends, in one of two ways chosen by NoRecord. Either the
 * current mode is written into the settings, or the tile and style values found at start go back
 * to the registry and the start wallpaper is set again, after being composed anew if it was the
 * program's own composed file.
 */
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
    std::string tile = std::to_string(c.start.StartTileValue).substr(0, 1);
    std::string style = tile;
    // A wallpaper change may have overwritten this file since the start, so setting its path again
    // could show another picture.
    if (UpperAnsi(c.start.StartWallpaperPath, cp) == ComposedWallpaperPath(c.start.ProgramFolder)) {
        c.change.CurrentPicturePath = c.start.StartComposedSource;
        c.change.ComposedSourcePath = c.start.StartComposedSource;
        const TDisplayMode mode = ModeFromNumber(c.start.StartMode);
        if (HasSeveralMonitors(c.composition.screen.Facts())) {
            // The start picture on the primary and, as a change would, those that follow it on the others.
            ComposeForMonitors(c.composition, c.messages, c.settings, c.list,
                               c.list.Find(c.start.StartComposedSource, cp), {c.start.StartComposedSource, mode},
                               c.usePalettedJpeg);
            tile = kMonitorsTile;
            style = kMonitorsStyle;
        } else {
            CompositionSettings settings{c.settings.ManualDecColor, c.settings.Center};
            ComposeWallpaper(c.composition, c.messages, c.start.StartComposedSource, mode, c.usePalettedJpeg, settings);
        }
    }
    // Both values are written before SetWallpaper, because Windows reads them when the wallpaper
    // is set. A failed write throws before that call and leaves saveAtClose as it was.
    if (!c.registry.WriteString("TileWallPaper", tile) || !c.registry.WriteString("WallPaperStyle", style))
        throw VekError("デスクトップの設定を書き込めません。");
    c.system.SetWallpaper(c.start.StartWallpaperPath, true);
    c.saveAtClose = false;
}

}  // namespace vek
