/*
 * Turns the saver's arguments into a mode and, for the password change and the preview, a window
 * number that stays empty when it is missing or malformed.
 */
#include "saver/saver_command_line.h"

#include <charconv>

namespace vek {

std::optional<uint32_t> ParseWindowNumber(const std::string& text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Overflow sets error, and trailing characters leave stop before end: both "4294967296" and
    // "12x" give nullopt.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

SaverCommand ParseSaverCommandLine(const std::vector<std::string>& arguments) {
    const std::string first = arguments.empty() ? std::string() : arguments[0];
    auto second = [&] { return arguments.size() > 1 ? ParseWindowNumber(arguments[1]) : std::nullopt; };
    if (first == "/a") return {SaverMode::PasswordChange, second()};
    // Two characters are enough because a window number may be attached: "/c:1234" gives "/c". Its
    // number is dropped.
    const std::string lead = first.substr(0, 2);
    if (first.empty() || lead == "/c" || lead == "-c") return {SaverMode::Settings, std::nullopt};
    if (first == "/s" || first == "-s" || first == "/S") return {SaverMode::FullScreen, std::nullopt};
    if (first == "/p" || first == "-p") return {SaverMode::Preview, second()};
    return {SaverMode::Nothing, std::nullopt};
}

}  // namespace vek
