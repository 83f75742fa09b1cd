#pragma once
// The screen saver's slide: the candidate drawn on a black bitmap of exactly the screen's size, by its
// display mode. Tiles are drawn into the bitmap itself and the proportional stretch is centred on the
// screen; reading and resampling are the changer's composition. Nothing is written to a file.
#include <string>
#include <vector>

#include "base/bitmap.h"
#include "compose/compose_wallpaper.h"
#include "compose/desktop_composition.h"

namespace vek {

// When the proportional stretch cannot be made, the picture shows at its own size in the top-left
// corner (result.stretchFailed tells it).
struct SaverSlide {
    CompositionResult result;
    Bitmap bitmap;  // screen-sized; empty when the picture file does not exist
};

// `services.screen` is the real screen; the background is black whatever the desktop's colour. Throws
// VekError, naming the picture, when memory runs out.
SaverSlide ComposeSaverPicture(const CompositionServices& services,
                               const std::string& picturePath,
                               TDisplayMode mode,
                               bool paletted);

// Several monitors: one slide over the whole virtual screen on black, each monitor showing its
// picture as the desktop of that choice would (ComposeDesktopBitmap), with the saver's centring.
struct SaverDesktopSlide {
    std::vector<CompositionResult> results;  // one a picture
    Bitmap bitmap;                           // the virtual screen from its top-left corner
};
SaverDesktopSlide ComposeSaverDesktop(const CompositionServices& services,
                                      MonitorChoice choice,
                                      const std::vector<MonitorPicture>& pictures,
                                      bool paletted);

}  // namespace vek
