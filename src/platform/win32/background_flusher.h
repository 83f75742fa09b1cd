#pragma once
// Flushes a file on a thread of its own while it is still being written, so that the writer never
// waits for the disk and the flush that must come before a replace has only the last piece left.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace vek::win32 {

class BackgroundFlusher {
public:
    // `file` stays open until Stop has returned.
    explicit BackgroundFlusher(HANDLE file) : file_(file) {}
    BackgroundFlusher(const BackgroundFlusher&) = delete;
    BackgroundFlusher& operator=(const BackgroundFlusher&) = delete;
    ~BackgroundFlusher() { Stop(); }

    // Asks for a flush of what has been written so far. One asked for while another runs follows it.
    void Request();
    // Ends the flushing (a flush asked for and not begun is left to the caller's own last flush);
    // false when a flush failed.
    bool Stop();

private:
    void Run();

    HANDLE file_;
    std::mutex mutex_;
    std::condition_variable asked_;
    bool pending_ = false, stopping_ = false, failed_ = false;
    std::thread thread_;
};

}  // namespace vek::win32
