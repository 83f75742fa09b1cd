/*
 * Builds the sleeping lock from one standard mutex and a condition variable per condition number,
 * and keeps the process-wide maker that MakeSleepingLock calls.
 */
#include "platform/sleeping_lock.h"

#include <condition_variable>
#include <mutex>
#include <vector>

namespace vek {
namespace {

class StandardSleepingLock : public SleepingLock {
public:
    explicit StandardSleepingLock(int conditions) : conditions_(static_cast<size_t>(conditions)) {}
    void lock() override { mutex_.lock(); }
    void unlock() override { mutex_.unlock(); }
    void Sleep(int condition, std::chrono::milliseconds most) override {
        // The caller already holds the mutex, so it is adopted; locking it again here would be
        // undefined.
        std::unique_lock held(mutex_, std::adopt_lock);
        if (most < std::chrono::milliseconds::zero())
            conditions_[condition].wait(held);
        else
            conditions_[condition].wait_for(held, most);
        // The wait has retaken the mutex. Without this release, the destructor would unlock it
        // under the caller.
        held.release();
    }
    void Wake(int condition) override { conditions_[condition].notify_one(); }

private:
    std::mutex mutex_;
    std::vector<std::condition_variable> conditions_;
};

// A plain pointer without synchronisation; changing it affects only locks made afterwards.
SleepingLockMaker chosenMaker = MakeStandardSleepingLock;

}  // namespace

std::unique_ptr<SleepingLock> MakeStandardSleepingLock(int conditions) {
    return std::make_unique<StandardSleepingLock>(conditions);
}

std::unique_ptr<SleepingLock> MakeSleepingLock(int conditions) {
    return chosenMaker(conditions);
}

void UseSleepingLocks(SleepingLockMaker maker) {
    chosenMaker = maker;
}

}  // namespace vek
