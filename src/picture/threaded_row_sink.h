#pragma once
// Runs a row sink on a worker thread, so that producing the rows (decoding) and what the sink does
// with them (resampling, writing the file) overlap. The producer writes into the slots of a ring and
// publishes them; the worker hands them to the downstream sink, which reads them where they are (the
// ring keeps the rows it still reads) or has them copied into its own rows. A worker that runs out of
// rows looks again a moment later, woken early only when half the ring waits; a producer that fills
// the ring sleeps until half of it is free. So the two never take turns row by row, and the producer
// seldom pays for waking the worker. A JPEG's rows may come as planes of luma and chroma: the worker
// then converts them into a few rows of its own, which stay in its cache, and hands those on.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

#include "picture/picture_rows.h"
#include "platform/sleeping_lock.h"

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

    // All three on the calling thread, before the first row.
    RowWindow Begin(const PictureLayout& layout) override;
    void SetColumns(int firstColumn, int columns) override;
    // Yes when the rows go to the worker.
    bool TakesYccPlanes() override;
    // Throw what the downstream sink threw on the worker.
    uint8_t* RowTarget(int y) override;
    void RowsDone(int firstY, int count) override;

    // Hands on every row reported done and ends the worker; throws what the downstream sink threw.
    void Finish();

    static constexpr size_t kDefaultRingBytes = 4 << 20;

private:
    uint8_t* Slot(int y) { return ring_.get() + static_cast<size_t>(y % ringRows_) * rowBytes_; }
    RowRing Ring() const { return {ring_.get(), rowBytes_, ringRows_}; }
    RowRing Converted() const { return {converted_.get(), 3 * static_cast<size_t>(columns_), convertedRows_}; }
    // Rows [firstY, firstY + count) from planes in the ring into the converted rows.
    void Convert(int firstY, int count);
    bool Start(int firstRow);
    void WaitForRoom(int y);
    void ThrowIfFailed();
    void Run();
    enum class Ending { No, Drained, Now };  // Drained: no more rows come, hand on the rest
    void Stop(Ending how);
    enum Condition { kRowsReady, kRoomReady };
    void Wake(std::atomic<bool>& asleep, Condition condition);

    PictureRowSink& downstream_;
    int64_t minPixels_;
    size_t ringBytes_;
    int64_t windowRows_ = 0, windowColumns_ = 0;
    int firstRow_ = 0;
    bool threaded_ = false;
    bool started_ = false;
    bool planes_ = false;
    size_t bytesPerPixel_ = 3;
    size_t rowBytes_ = 0;
    int columns_ = 0;
    int ringRows_ = 0;
    int kept_ = 0;      // rows before the latest one handed on that the downstream sink may still read
    int wakeRows_ = 0;  // a sleeping side is woken once this many rows, or free slots, are ready: half the ring
    std::unique_ptr<uint8_t[]> ring_;       // not cleared: every row is written before it is read
    std::unique_ptr<uint8_t[]> converted_;  // with planes: the kept rows and a batch, in B, G, R
    int convertedRows_ = 0;

    std::unique_ptr<SleepingLock> lock_;  // only for sleeping and waking
    // The producer's counter, the worker's counters (with the flags, seldom written) and the fields
    // both only read lie on cache lines of their own: a line that one thread writes and the other
    // reads moves between their caches at each write, which cost the decoding a tenth of its time.
    alignas(64) std::atomic<int> published_{0};  // rows before it are written
    alignas(64) std::atomic<int> handedOn_{0};   // rows before it have reached the downstream sink
    std::atomic<int> reusable_{0};               // the slots of the rows before it may be written again
    std::atomic<bool> workerAsleep_{false}, producerAsleep_{false};
    std::atomic<int> producerWants_{0};  // the row the sleeping producer needs room for
    std::atomic<Ending> ending_{Ending::No};
    alignas(64) std::atomic<bool> failed_{false};
    std::exception_ptr failure_;  // set by the worker before failed_
    std::thread worker_;
};

}  // namespace vek
