#pragma once
// The preview of a candidate in the full-screen viewer: the picture as its display mode shows it,
// composed in memory. The desktop's VEKTEMP.BMP is never written for a preview, since it may be the
// wallpaper the desktop shows.
#include <optional>
#include <string>

#include "base/bitmap.h"
#include "compose/compose_wallpaper.h"
#include "platform/message_box.h"

namespace vek {

enum class PreviewPlacement { Centered, Tiled };

struct PreviewPicture {
    std::optional<Bitmap> picture;  // nullopt when the file is missing or cannot be read
    PreviewPlacement placement = PreviewPlacement::Centered;
};

// Mode 0: a screen-sized bitmap with the picture centred at its own size (its central part when
// larger), black around it. Mode 1: the picture at its own size, tiled from the top-left corner.
// Modes 2 to 7: the wallpaper bitmap of that mode (on the desktop colour), centred. A picture that
// cannot be read is reported and gives no picture.
PreviewPicture ComposePreview(const CompositionServices& services,
                              MessageBoxes& messages,
                              const std::string& path,
                              TDisplayMode mode,
                              bool paletted,
                              bool manualDecColor);

// The open dialog's small picture of a file: the picture scaled to fit `width` x `height` keeping its
// proportions, composed as a wallpaper of that mode is. Nothing when the file is missing or cannot be
// read, which is not reported: the user is only looking through files.
std::optional<Bitmap> ComposeThumbnail(const CompositionServices& services,
                                       const std::string& path,
                                       int width,
                                       int height);

}  // namespace vek
