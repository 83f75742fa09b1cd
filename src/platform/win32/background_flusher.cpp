/*
 * Runs FlushFileBuffers on a thread that the first request starts, with the mutex released during
 * the flush so that requests need not wait for it.
 */
#include "platform/win32/background_flusher.h"

#include <system_error>

namespace vek::win32 {

void BackgroundFlusher::Request() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        pending_ = true;
        if (!thread_.joinable()) {
            try {
                // The new thread finds pending_ already set once it gets the mutex, so this path
                // needs no notification.
                thread_ = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                // No thread to be had: the caller's last flush does it all.
                pending_ = false;
            }
            return;
        }
    }
    asked_.notify_one();
}

bool BackgroundFlusher::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    asked_.notify_one();
    if (thread_.joinable()) thread_.join();
    // After the join no other thread writes failed_, so it is read without the mutex.
    return !failed_;
}

void BackgroundFlusher::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        asked_.wait(lock, [&] { return pending_ || stopping_; });
        if (stopping_) return;
        pending_ = false;
        lock.unlock();
        bool flushed = FlushFileBuffers(file_) != FALSE;
        lock.lock();
        // One failure sticks, even if later flushes succeed.
        failed_ = failed_ || !flushed;
    }
}

}  // namespace vek::win32
