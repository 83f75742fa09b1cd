#include "platform/win32/win32_sleeping_lock.h"

#include "support/sleeping_lock_checks.h"

namespace vek::win32 {
namespace {

// The threads of this program sleep on the system's locks, as the programs' threads do: the row
// ring's tests, built into this program too, run on them.
[[maybe_unused]] const bool kSystemLocks = (UseSleepingLocks(MakeWin32SleepingLock), true);

TEST(SleepingLockOnWindows, TheSystemsOwnSleepsWakesAndExcludes) {
    test::ExpectSleepsWakesAndExcludes(MakeWin32SleepingLock);
}

}  // namespace
}  // namespace vek::win32
