#pragma once
// The port probe on Windows: a momentary exclusive open of the device.
#include "platform/port_probe.h"

namespace vek::win32 {

class Win32PortProbe : public PortProbe {
public:
    bool InUse(const std::string& device) override;
};

}  // namespace vek::win32
