#pragma once
// The system's ANSI code page (GetACP) and conversions to and from UTF-8.
#include "platform/code_page.h"

namespace vek::win32 {

class Win32CodePage : public CodePage {
public:
    unsigned Number() const override;
    std::string AnsiToUtf8(const std::string& ansi) const override;
    std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const override;
};

}  // namespace vek::win32
