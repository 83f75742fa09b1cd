#pragma once
// Turns a candidate picture into the wallpaper bitmap for its display mode and writes it to
// "VEKTEMP.BMP" in the program folder, which the desktop then shows centred or tiled.
//
// Pixel formats: with ManualDecColor off the work bitmap takes the picture's own format (24-bit, or
// 8-bit with the picture's palette); with it on it takes the display's: 24-bit for displays of more
// than 8 bits a pixel (the portable bitmap has no 16-bit form), 8-bit with the picture's palette (or
// the standard palette when the picture has none) for palette displays.
#include <memory>
#include <optional>
#include <string>

#include "base/bitmap.h"
#include "compose/display_mode.h"
#include "picture/picture_source.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/screen.h"

namespace vek {

inline constexpr const char* kComposedWallpaperName = "VEKTEMP.BMP";

struct CompositionServices {
    FileSystem& files;
    Screen& screen;
    PictureSource& loader;  // every kind but JPEG and BMP, which are read here
    const CodePage& codePage;
    std::string programFolder;  // with its trailing backslash
};

struct CompositionSettings {
    bool manualDecColor = false;
    bool center = false;
};

// What became of the picture. Composition shows nothing itself; its caller tells the user.
enum class PictureOutcome {
    Drawn,          // the picture, or with no placement the plain background, was composed
    Missing,        // the picture file does not exist: nothing was composed
    Unreadable,     // it could not be read: the result is the screen in the desktop colour
    LoaderRefused,  // the plug-in loader could not read it and has said so: desktop colour too
};

struct CompositionResult {
    PictureOutcome picture = PictureOutcome::Drawn;
    std::string unreadableReason;  // UTF-8, with Unreadable; may be empty
    bool stretchFailed = false;    // a stretch or fit could not be made: the picture is at its own size
};

struct ComposedBitmap {
    CompositionResult result;
    Bitmap bitmap;  // empty when the picture is missing
};

struct ComposedFile {
    CompositionResult result;
    std::unique_ptr<ReplacementFile> file;  // written, not yet in place; null when the picture is missing
};

// Whether JPEG pictures are decoded to 8-bit palette output: on a palette display, and whenever the
// 64K-colour setting asks for the display's format.
bool UsePalettedJpeg(const ScreenFacts& screen, bool manualDecColor);

// The wallpaper bitmap alone. Throws VekError, naming the picture, when memory runs out.
ComposedBitmap ComposeBitmap(const CompositionServices& services,
                             const std::string& picturePath,
                             TDisplayMode mode,
                             bool paletted,
                             const CompositionSettings& settings);

// The wallpaper written beside "VEKTEMP.BMP" as it is made, not yet put in its place; throws as
// ComposeBitmap does.
ComposedFile ComposeWallpaperFile(const CompositionServices& services,
                                  const std::string& picturePath,
                                  TDisplayMode mode,
                                  bool paletted,
                                  const CompositionSettings& settings);

// Puts the composed file in place of "VEKTEMP.BMP". Throws VekError, naming the file, when it cannot be
// written; the old file then stays as it was.
void WriteComposedWallpaper(const CompositionServices& services, ComposedFile& file);

std::string ComposedWallpaperPath(const std::string& programFolder);

// The error of a composition that ran out of memory, naming the picture.
[[noreturn]] void ThrowNoMemoryFor(const CompositionServices& services, const std::string& picturePath);

}  // namespace vek
