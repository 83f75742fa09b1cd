#pragma once
// A dialog whose controls stand on the pages of a tab control.
#include <windows.h>

namespace vek::win32 {

// The controls are painted on the tab control's own body background, not as boxes of the window's
// colour on it, and stand above the tab control: a tab control above them paints its body over any
// of them whenever it repaints after them, and the control is then gone until it repaints itself.
// The tab control becomes the last stop of the Tab key.
void StandControlsOnTabPages(HWND dialog, HWND tabControl);

}  // namespace vek::win32
