#pragma once
// The wallpaper of a desktop of several monitors: one bitmap of the virtual screen, each monitor's
// rectangle showing its picture as that monitor alone would show it (laid out by the picture's mode
// at the monitor's size, then centred or tiled as the desktop does on one screen), the gaps of an
// arrangement that is not a rectangle in the desktop colour. With one monitor the one-screen
// composition stands as it is.
#include <string>
#include <vector>

#include "compose/compose_wallpaper.h"
#include "settings/monitor_choice.h"

namespace vek {

struct MonitorPicture {
    std::string path;
    TDisplayMode mode = TDisplayMode::Centred;
};

// More than one monitor: the desktop is composed by the rules below.
bool HasSeveralMonitors(const ScreenFacts& screen);

// How many pictures a choice takes: one a monitor for EachOwn, else one.
int PicturesFor(MonitorChoice choice, const ScreenFacts& screen);

// The bounding rectangle of the monitors.
MonitorArea VirtualScreen(const std::vector<MonitorArea>& monitors);

struct ComposedDesktop {
    std::vector<CompositionResult> results;  // one a picture; a Missing one leaves its monitor plain
    Bitmap bitmap;                           // 24-bit, the virtual screen from its top-left corner
    MonitorArea area;                        // where the bitmap lies in the virtual screen
};

struct ComposedDesktopFile {
    std::vector<CompositionResult> results;
    std::unique_ptr<ReplacementFile> file;  // written, not yet in place
};

// `pictures`: in monitor order for EachOwn (monitors beyond them stay plain), the first alone for the
// others. Throws VekError, naming the picture, when memory runs out.
ComposedDesktop ComposeDesktopBitmap(const CompositionServices& services,
                                     MonitorChoice choice,
                                     const std::vector<MonitorPicture>& pictures,
                                     bool paletted,
                                     const CompositionSettings& settings);

// The desktop's bitmap written beside "VEKTEMP.BMP", turned so that the desktop, tiling it from the
// primary monitor's top-left corner, puts each part on its monitor: column x of the file shows on the
// virtual screen's columns congruent to x modulo its width, and rows likewise. Tiling from the
// primary's corner places it the same way on every Windows from 7 on, where a span style is known
// only from 8 on and scales what does not match.
ComposedDesktopFile ComposeDesktopFile(const CompositionServices& services,
                                       MonitorChoice choice,
                                       const std::vector<MonitorPicture>& pictures,
                                       bool paletted,
                                       const CompositionSettings& settings);

}  // namespace vek
