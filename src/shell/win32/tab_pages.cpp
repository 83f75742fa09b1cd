/*
 * Turns on the theme's tab background for the dialog and sends the tab control behind its
 * siblings.
 */
#include "shell/win32/tab_pages.h"

#include <uxtheme.h>

namespace vek::win32 {

void StandControlsOnTabPages(HWND dialog, HWND tabControl) {
    EnableThemeDialogTexture(dialog, ETDT_ENABLETAB);
    SetWindowPos(tabControl, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

}  // namespace vek::win32
