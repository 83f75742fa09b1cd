/*
 * Converts between ANSI and UTF-8 by way of UTF-16, using the system's active ANSI code page.
 */
#include "platform/win32/win32_code_page.h"

#include "platform/win32/wide_text.h"

namespace vek::win32 {

unsigned Win32CodePage::Number() const {
    return GetACP();
}

std::string Win32CodePage::AnsiToUtf8(const std::string& ansi) const {
    return WideToUtf8(AnsiToWide(ansi));
}

std::optional<std::string> Win32CodePage::Utf8ToAnsi(const std::string& utf8) const {
    std::string ansi;
    // Unrepresentable text gives nullopt, not a substitute.
    if (!WideToAnsi(Utf8ToWide(utf8), ansi)) return std::nullopt;
    return ansi;
}

}  // namespace vek::win32
