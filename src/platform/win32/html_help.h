#pragma once
// The programs' help: a compiled HTML Help file beside the program, shown by the system's viewer
// (hhctrl.ocx, bound at the first help shown).
#include <windows.h>

#include <string>

namespace vek::win32 {

// The help file beside this program.
std::wstring HelpFileBesideProgram();

// Opens `page` ("main_window.htm") of the help file beside the program; false when the file or the
// viewer is not there or the viewer refuses, which the caller tells in its own words.
bool ShowHelpPage(HWND owner, const std::string& page);
// Closes every help window this process opened.
void CloseHelpPages();

}  // namespace vek::win32
