#pragma once
// The system's ANSI code page: stored data and paths are in it (Shift-JIS, 932, on a Japanese system);
// UI text is UTF-8.
#include <optional>
#include <string>

namespace vek {

class CodePage {
public:
    virtual ~CodePage() = default;
    virtual unsigned Number() const = 0;
    virtual std::string AnsiToUtf8(const std::string& ansi) const = 0;
    // nullopt when the text holds a character the code page cannot represent.
    virtual std::optional<std::string> Utf8ToAnsi(const std::string& utf8) const = 0;
};

}  // namespace vek
