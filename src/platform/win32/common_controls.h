#pragma once
// The common controls library, bound when the first window that holds its controls is made, not
// linked: a run that shows no such window (the one-shot change) never loads it with its classes and
// theme parts. The library is the themed one the program's manifest asks for, found through the
// activation context, never in the program's folder. Message boxes need nothing from here: the
// system loads that same library for their buttons when it makes them.
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {

// Loads the library and registers its standard classes, once; later calls cost nothing. False when
// the library cannot be loaded: the windows that need it then fail to be made, and say so. Every
// function below binds it the same way, and throws VekError when it cannot.
bool EnsureCommonControls();

HIMAGELIST CreateImageList(int width, int height, UINT flags);
// Adds `icon` as the list's last image; its index, or -1.
int AddImageListIcon(HIMAGELIST images, HICON icon);
BOOL DestroyImageList(HIMAGELIST images);

BOOL SetControlSubclass(HWND control, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL RemoveControlSubclass(HWND control, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT CallNextSubclass(HWND control, UINT message, WPARAM wParam, LPARAM lParam);

using UniqueHimagelist = UniqueHandle<NullHandleTraits<HIMAGELIST, DestroyImageList>>;

}  // namespace vek::win32
