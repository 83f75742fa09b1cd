#pragma once
// Turns a candidate picture into the wallpaper bitmap for its display mode and writes it to
// "VEKTEMP.BMP" in the program folder, which the desktop then shows centred or tiled.
//
// Pixel formats: with ManualDecColor off the work bitmap takes the picture's own format (24-bit, or
// 8-bit with the picture's palette); with it on it takes the display's: 24-bit for displays of more
// than 8 bits a pixel (the portable bitmap has no 16-bit form), 8-bit with the picture's palette (or
// the standard palette when the picture has none) for palette displays.
#include <cstdint>
#include <optional>
#include <string>

#include "base/bitmap.h"
#include "picture/picture_source.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/message_box.h"
#include "platform/screen.h"

namespace vek {

inline constexpr const char* kComposedWallpaperName = "VEKTEMP.BMP";

struct CompositionServices {
    FileSystem& files;
    Screen& screen;
    PictureSource& loader;  // every kind but JPEG and BMP, which are read here
    MessageBoxes& messages;
    const CodePage& codePage;
    std::string programFolder;  // with its trailing backslash
};

struct CompositionSettings {
    bool manualDecColor = false;
    bool center = false;
};

// Whether JPEG pictures are decoded to 8-bit palette output: on a palette display, and whenever the
// 64K-colour setting asks for the display's format.
bool UsePalettedJpeg(const ScreenFacts& screen, bool manualDecColor);

// The wallpaper bitmap alone; nullopt when the picture file does not exist. A picture that cannot be
// read gives a screen-sized bitmap of the desktop colour (after a message).
std::optional<Bitmap> ComposeBitmap(const CompositionServices& services,
                                    const std::string& picturePath,
                                    uint8_t mode,
                                    bool paletted,
                                    const CompositionSettings& settings);

// False when the picture file does not exist (nothing is written). Throws VekError, naming the file,
// when "VEKTEMP.BMP" cannot be written; the old file then stays as it was.
bool ComposeWallpaper(const CompositionServices& services,
                      const std::string& picturePath,
                      uint8_t mode,
                      bool paletted,
                      const CompositionSettings& settings);

std::string ComposedWallpaperPath(const std::string& programFolder);

}  // namespace vek
