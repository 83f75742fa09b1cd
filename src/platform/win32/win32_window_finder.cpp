/*
 * Passes FindWindowA a class name and a null title, so a window with any caption matches.
 */
#include "platform/win32/win32_window_finder.h"

#include <windows.h>

namespace vek::win32 {

bool Win32WindowFinder::TopLevelWindowExists(const std::string& className) {
    return FindWindowA(className.c_str(), nullptr) != nullptr;
}

}  // namespace vek::win32
