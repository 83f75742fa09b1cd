#pragma once
// How the changer tells the user what a composition did, and its composition of "VEKTEMP.BMP".
#include <string>

#include <vector>

#include "compose/compose_wallpaper.h"
#include "compose/desktop_composition.h"
#include "platform/message_box.h"

namespace vek {

// The messages for a result, in the order things happened: the unreadable picture, then the stretch
// that could not be made. A missing picture is the caller's to report: what it means depends on why
// it composed.
void ReportComposition(const CompositionResult& result,
                       const std::string& picturePath,
                       const CodePage& codePage,
                       MessageBoxes& messages);

// Composes `picturePath` into "VEKTEMP.BMP", telling the user what went wrong on the way, before the
// file is written. False, with nothing written or shown, when the picture file does not exist. Throws
// VekError when memory runs out or the file cannot be written.
bool ComposeWallpaper(const CompositionServices& services,
                      MessageBoxes& messages,
                      const std::string& picturePath,
                      TDisplayMode mode,
                      bool paletted,
                      const CompositionSettings& settings);

// The same for a desktop of several monitors, each picture's troubles told in monitor order. False,
// with nothing written or shown, when the first picture (the primary's) does not exist.
bool ComposeDesktopWallpaper(const CompositionServices& services,
                             MessageBoxes& messages,
                             MonitorChoice choice,
                             const std::vector<MonitorPicture>& pictures,
                             bool paletted,
                             const CompositionSettings& settings);

}  // namespace vek
