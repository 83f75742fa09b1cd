#pragma once
// Local time, tick count and sleeping.
#include <cstdint>

namespace vek {

struct LocalTime {
    int year = 0, month = 0, day = 0;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int hour = 0, minute = 0, second = 0;
    int millisecond = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime Now() = 0;
    virtual uint32_t TickCount() = 0;  // milliseconds, wrapping like GetTickCount
    virtual void Sleep(uint32_t milliseconds) = 0;
};

}  // namespace vek
