#pragma once
// The system's slim reader/writer lock and condition variables as a SleepingLock: under Wine they
// wait and wake without the server.
#include <memory>

#include "platform/sleeping_lock.h"

namespace vek::win32 {

std::unique_ptr<SleepingLock> MakeWin32SleepingLock(int conditions);

}  // namespace vek::win32
