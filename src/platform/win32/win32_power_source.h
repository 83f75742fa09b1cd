#pragma once
// The mains line as GetSystemPowerStatus reports it, asked afresh at each call.
#include "platform/power_source.h"

namespace vek::win32 {

class Win32PowerSource : public PowerSource {
public:
    MainsLine Mains() override;
};

}  // namespace vek::win32
