#pragma once
// Paths for the wide functions. Our paths are ANSI, and the ANSI functions stop at MAX_PATH
// characters; the wide ones open any length given the "\\?\" form, on every Windows since NT and
// whatever the system's long-path setting.
#include <string>

namespace vek::win32 {

// `path` converted from the ANSI code page; when it is too long for the plain form, made absolute in
// the "\\?\" form ("\\?\UNC\server\share\..." for a network path).
std::wstring WidePath(const std::string& path);

}  // namespace vek::win32
