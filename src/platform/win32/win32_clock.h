#pragma once
// Local time, tick count and sleeping.
#include "platform/clock.h"

namespace vek::win32 {

class Win32Clock : public Clock {
public:
    LocalTime Now() override;
    uint32_t TickCount() override;
    void Sleep(uint32_t milliseconds) override;
};

}  // namespace vek::win32
