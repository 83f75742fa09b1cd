#pragma once
// Whether a serial or printer port is held by another program, for the instant of the question.
#include <string>

namespace vek {

class PortProbe {
public:
    virtual ~PortProbe() = default;
    // `device` is a device name such as "COM1" or "LPT2". True only when the system refuses to open
    // it because it is already open; a port that is absent or fails otherwise is free.
    virtual bool InUse(const std::string& device) = 0;
};

}  // namespace vek
