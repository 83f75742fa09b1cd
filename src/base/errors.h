#pragma once
// Errors that reach the standard error box. Messages are UTF-8; paths inside them are converted from
// the ANSI code page by whoever builds the message (see CodePage::AnsiToUtf8).
#include <stdexcept>
#include <string>

namespace vek {

class VekError : public std::runtime_error {
public:
    explicit VekError(const std::string& utf8Message) : std::runtime_error(utf8Message) {}
};

// Replaces each "%s" in a UTF-8 template by the next argument, in order.
std::string FillTemplate(const std::string& pattern, std::initializer_list<std::string> args);

}  // namespace vek
