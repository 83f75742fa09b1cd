#pragma once
// The system's own words for an error code, in the user's language.
#include <windows.h>

#include <string>

namespace vek::win32 {

// UTF-8, without the line break the system ends it with; "エラー N" for a code it has no text for.
std::string SystemErrorText(DWORD code);

}  // namespace vek::win32
