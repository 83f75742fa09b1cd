#pragma once
// A lock with conditions that a thread sleeps on until another wakes it or a time has passed, for the
// few places where one thread waits for another. The standard library's serve by default; a program
// puts the system's own in place at its start where they are cheaper (under Wine every wait and wake
// of the standard library's goes through the server, and a short wait can last several times as long).
#include <chrono>
#include <memory>

namespace vek {

class SleepingLock {
public:
    static constexpr std::chrono::milliseconds kNoLimit{-1};

    virtual ~SleepingLock() = default;
    // Named as the standard library names them, for std::lock_guard and std::unique_lock.
    virtual void lock() = 0;
    virtual void unlock() = 0;
    // With the lock held: lets it go, sleeps on `condition` until it is woken or `most` has passed (or
    // for no reason at all), and takes the lock again.
    virtual void Sleep(int condition, std::chrono::milliseconds most = kNoLimit) = 0;
    // Wakes one thread sleeping on `condition`, if any.
    virtual void Wake(int condition) = 0;
};

// A lock with conditions 0 .. conditions - 1.
using SleepingLockMaker = std::unique_ptr<SleepingLock> (*)(int conditions);
std::unique_ptr<SleepingLock> MakeSleepingLock(int conditions);
std::unique_ptr<SleepingLock> MakeStandardSleepingLock(int conditions);
// Called once at the program's start, before any thread sleeps.
void UseSleepingLocks(SleepingLockMaker maker);

}  // namespace vek
