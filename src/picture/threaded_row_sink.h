#pragma once
// Runs a row sink on a worker thread, so that producing the rows (decoding) and what the sink does
// with them (resampling, writing the file) overlap. The producer writes into the slots of a ring and
// publishes them; the worker copies them into the downstream sink's rows. A side that runs out of
// work sleeps until a good run of rows (or of free slots) is ready, far fewer than the ring holds, so
// the two never take turns row by row.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "picture/picture_rows.h"

namespace vek {

class ThreadedRowSink : public PictureRowSink {
public:
    // Windows of fewer than `minPixels` pixels go straight to the downstream sink on the calling
    // thread: for them a thread costs more than it saves. `ringBytes` bounds the ring.
    explicit ThreadedRowSink(PictureRowSink& downstream, int64_t minPixels, size_t ringBytes = kDefaultRingBytes);
    ThreadedRowSink(const ThreadedRowSink&) = delete;
    ThreadedRowSink& operator=(const ThreadedRowSink&) = delete;
    // Ends the worker; rows not yet handed on are dropped.
    ~ThreadedRowSink() override;

    // Both on the calling thread, before the worker starts.
    RowWindow Begin(const PictureLayout& layout) override;
    void SetColumns(int firstColumn, int columns) override;
    // Throw what the downstream sink threw on the worker.
    uint8_t* RowTarget(int y) override;
    void RowsDone(int firstY, int count) override;

    // Hands on every row reported done and ends the worker; throws what the downstream sink threw.
    void Finish();

    static constexpr size_t kDefaultRingBytes = 4 << 20;

private:
    uint8_t* Slot(int y) { return ring_.data() + static_cast<size_t>(y % ringRows_) * rowBytes_; }
    void Start(int firstRow);
    void WaitForRoom(int y);
    void ThrowIfFailed();
    void Run();
    // Rows [first, first + count) to the downstream sink; count at most kMaxRowBatch.
    void HandOn(int first, int count);
    void Stop(bool drain);

    PictureRowSink& downstream_;
    int64_t minPixels_;
    size_t ringBytes_;
    int64_t windowRows_ = 0;
    bool threaded_ = false;
    bool started_ = false;
    size_t bytesPerPixel_ = 3;
    size_t rowBytes_ = 0;
    int ringRows_ = 0;
    int wakeRows_ = 0;  // a sleeping side is woken once this many rows, or free slots, are ready
    std::vector<uint8_t> ring_;

    std::mutex mutex_;
    std::condition_variable rowsReady_, roomReady_;
    int published_ = 0;             // rows before it are written (guarded)
    std::atomic<int> handedOn_{0};  // rows before it have reached the downstream sink; their slots are free
    bool workerWaiting_ = false;    // guarded
    bool producerWaiting_ = false;  // guarded
    int producerWants_ = 0;         // guarded: the row the waiting producer needs room for
    bool draining_ = false;         // guarded: no more rows come; hand on the rest and end
    bool stopping_ = false;         // guarded: end now
    std::atomic<bool> failed_{false};
    std::exception_ptr failure_;  // set by the worker before failed_
    std::thread worker_;
};

}  // namespace vek
