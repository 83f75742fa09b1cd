#pragma once
// How fuzz_plugin_image reads its input, shared with the seed writer: a control byte, the size of
// the information block (two bytes, little-endian), the information block, then the pixel block.
// Control bits: 0-1 the row (GIF, JPEG, PIC, PIC with preview), 2 a palette screen, 3-7 a density.
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {

struct PluginImageInput {
    uint8_t control = 0;
    std::string info;
    std::string pixels;
};

inline PluginImageInput ParsePluginImageInput(std::string_view bytes) {
    PluginImageInput input;
    if (bytes.size() < 3) return input;
    input.control = static_cast<uint8_t>(bytes[0]);
    size_t infoSize = static_cast<uint8_t>(bytes[1]) | static_cast<size_t>(static_cast<uint8_t>(bytes[2])) << 8;
    bytes.remove_prefix(3);
    input.info = std::string(bytes.substr(0, infoSize));
    if (infoSize < bytes.size()) input.pixels = std::string(bytes.substr(infoSize));
    return input;
}

inline std::string MakePluginImageInput(uint8_t control, const std::string& info, const std::string& pixels) {
    std::string out;
    out += static_cast<char>(control);
    out += static_cast<char>(info.size() & 0xFF);
    out += static_cast<char>((info.size() >> 8) & 0xFF);
    return out + info + pixels;
}

}  // namespace vek::fuzz
