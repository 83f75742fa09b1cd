#pragma once
// Whether the computer draws on its mains or on its battery, as the system's power status tells.
#include <cstdint>

namespace vek {

enum class MainsLine { Offline, Online, Unknown };

// The power status's AC line byte: 0 off line, 1 on line, 255 when the system cannot tell. Any
// other value is a state this program does not know, and taken as not known.
constexpr MainsLine MainsLineFromStatus(uint8_t acLineStatus) {
    switch (acLineStatus) {
        case 0:
            return MainsLine::Offline;
        case 1:
            return MainsLine::Online;
        default:
            return MainsLine::Unknown;
    }
}

class PowerSource {
public:
    virtual ~PowerSource() = default;
    virtual MainsLine Mains() = 0;
};

}  // namespace vek
