/*
 * Implements a mutex with a fixed set of numbered condition variables that all share its one lock.
 * A caller locks, sleeps on a condition's index and unlocks, while another thread wakes one
 * sleeper by the same index.
 */
#include "platform/win32/win32_sleeping_lock.h"

#include <windows.h>

#include <vector>

namespace vek::win32 {
namespace {

class Win32SleepingLock : public SleepingLock {
public:
    // All zeros is a condition variable's initial state.
    explicit Win32SleepingLock(int conditions) : conditions_(static_cast<size_t>(conditions)) {}
    void lock() override { AcquireSRWLockExclusive(&lock_); }
    void unlock() override { ReleaseSRWLockExclusive(&lock_); }
    void Sleep(int condition, std::chrono::milliseconds most) override {
        const DWORD timeout = most < std::chrono::milliseconds::zero() ? INFINITE : static_cast<DWORD>(most.count());
        // The lock must be held: it is released while sleeping and held again on return. A wake
        // and a timeout look alike, so the caller must recheck its state.
        SleepConditionVariableSRW(&conditions_[condition], &lock_, timeout, 0);
    }
    void Wake(int condition) override { WakeConditionVariable(&conditions_[condition]); }

private:
    SRWLOCK lock_ = SRWLOCK_INIT;
    std::vector<CONDITION_VARIABLE> conditions_;
};

}  // namespace

std::unique_ptr<SleepingLock> MakeWin32SleepingLock(int conditions) {
    return std::make_unique<Win32SleepingLock>(conditions);
}

}  // namespace vek::win32
