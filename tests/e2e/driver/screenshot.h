#pragma once
// Screenshots of the virtual desktop, kept in the build tree (screenshots/NAME.bmp) for a person to
// look at; tools/test turns them into PNG files.
#include <windows.h>

#include <string>

#include "e2e/driver/bmp_file.h"

namespace vek::e2e {

// Saves the whole screen (every monitor, from the virtual screen's corner) and returns the file's
// Windows path.
std::string SaveScreenshot(const std::string& name);
// Paints `window` and its controls now (after the messages it has been sent), then saves the screen.
std::string SavePaintedScreenshot(const std::string& name, HWND window);
// The screen as it is now.
BmpImage CaptureScreen();
// Whether the push button `button`, as the screen shows it now, is drawn by the themed common
// controls: the rig's theme gives its edges a blue, where the classic button is drawn in greys only.
bool DrawnThemed(HWND button);

}  // namespace vek::e2e
