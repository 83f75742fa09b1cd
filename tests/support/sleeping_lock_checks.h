#pragma once
// What every SleepingLock must do, for each system's own.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/sleeping_lock.h"

namespace vek::test {

// A sleep with a limit ends by itself, a wake ends a sleep on its condition, and the lock keeps two
// threads apart. A lost wake or a broken lock hangs or fails here.
inline void ExpectSleepsWakesAndExcludes(SleepingLockMaker make) {
    std::unique_ptr<SleepingLock> lock = make(2);
    {
        std::lock_guard held(*lock);
        lock->Sleep(1, std::chrono::milliseconds(5));
    }

    bool asleep = false, woken = false;
    std::thread sleeper([&] {
        std::lock_guard held(*lock);
        asleep = true;
        while (!woken) lock->Sleep(0);
    });
    // Once the flag is seen under the lock, the sleeper has let the lock go in Sleep.
    for (bool seen = false; !seen; std::this_thread::yield()) {
        std::lock_guard held(*lock);
        seen = asleep;
    }
    {
        std::lock_guard held(*lock);
        woken = true;
    }
    lock->Wake(0);
    sleeper.join();

    int count = 0;
    auto add = [&] {
        for (int i = 0; i < 20000; ++i) {
            std::lock_guard held(*lock);
            count = count + 1;
        }
    };
    std::thread other(add);
    add();
    other.join();
    EXPECT_EQ(count, 40000);
}

}  // namespace vek::test
