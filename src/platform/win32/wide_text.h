#pragma once
// Conversions between UTF-8 (UI text in the source), UTF-16 (the W API) and the ANSI code page
// (stored data and paths).
#include <windows.h>

#include <string>

namespace vek::win32 {

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
std::wstring AnsiToWide(const std::string& ansi);
// False when the ANSI code page cannot hold every character of `wide`.
bool WideToAnsi(const std::wstring& wide, std::string& ansi);

}  // namespace vek::win32
