#pragma once
// A list box's rows, given in the ANSI code page, with a scrolling width that reaches the end of the
// widest row: a long path can then be scrolled into view instead of ending at the box's edge.
#include <windows.h>

#include <string>
#include <vector>

namespace vek::win32 {

void SetListBoxRows(HWND box, const std::vector<std::string>& rows);

}  // namespace vek::win32
