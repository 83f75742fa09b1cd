#include "picture/threaded_row_sink.h"

#include <algorithm>
#include <cstring>
#include <system_error>

namespace vek {

ThreadedRowSink::ThreadedRowSink(PictureRowSink& downstream, int64_t minPixels, size_t ringBytes)
    : downstream_(downstream), minPixels_(minPixels), ringBytes_(ringBytes) {}

ThreadedRowSink::~ThreadedRowSink() {
    Stop(false);
}

RowWindow ThreadedRowSink::Begin(const PictureLayout& layout) {
    bytesPerPixel_ = layout.format == Bitmap::Format::Rgb24 ? 3 : 1;
    RowWindow window = downstream_.Begin(layout);
    windowRows_ = std::max(std::min(window.endRow, layout.height) - std::max(window.firstRow, 0), 0);
    return window;
}

void ThreadedRowSink::SetColumns(int firstColumn, int columns) {
    downstream_.SetColumns(firstColumn, columns);
    threaded_ = windowRows_ * columns >= minPixels_;
    if (!threaded_) return;
    rowBytes_ = bytesPerPixel_ * static_cast<size_t>(columns);
    // The ring is four wake-ups deep, and never less than four batches.
    constexpr int kLeast = 4 * kMaxRowBatch;
    const size_t fits = ringBytes_ / std::max<size_t>(rowBytes_, 1);
    ringRows_ = static_cast<int>(std::clamp<size_t>(fits, kLeast, std::max<int64_t>(windowRows_, kLeast)));
    wakeRows_ = ringRows_ / 4;
    ring_.resize(rowBytes_ * static_cast<size_t>(ringRows_));
}

uint8_t* ThreadedRowSink::RowTarget(int y) {
    if (!threaded_) return downstream_.RowTarget(y);
    if (!started_) {
        Start(y);
        if (!threaded_) return downstream_.RowTarget(y);
    }
    ThrowIfFailed();
    if (y >= handedOn_.load(std::memory_order_acquire) + ringRows_) WaitForRoom(y);
    return Slot(y);
}

void ThreadedRowSink::RowsDone(int firstY, int count) {
    if (!threaded_) return downstream_.RowsDone(firstY, count);
    bool wake;
    {
        std::lock_guard lock(mutex_);
        published_ = firstY + count;
        wake = workerWaiting_ && published_ - handedOn_.load(std::memory_order_relaxed) >= wakeRows_;
    }
    if (wake) rowsReady_.notify_one();
    ThrowIfFailed();
}

void ThreadedRowSink::Finish() {
    Stop(true);
    ThrowIfFailed();
}

void ThreadedRowSink::Start(int firstRow) {
    started_ = true;
    published_ = firstRow;
    handedOn_.store(firstRow);
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No thread to be had: the rows go straight on, as for a small picture.
        threaded_ = false;
        ring_ = {};
    }
}

void ThreadedRowSink::WaitForRoom(int y) {
    std::unique_lock lock(mutex_);
    producerWaiting_ = true;
    producerWants_ = y;
    roomReady_.wait(
        lock, [&] { return y + wakeRows_ <= handedOn_.load(std::memory_order_relaxed) + ringRows_ || failed_.load(); });
    producerWaiting_ = false;
}

void ThreadedRowSink::ThrowIfFailed() {
    if (!failed_.load(std::memory_order_acquire)) return;
    if (worker_.joinable()) worker_.join();
    std::rethrow_exception(failure_);
}

void ThreadedRowSink::Run() {
    try {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            const int first = handedOn_.load(std::memory_order_relaxed);
            const int ready = published_ - first;
            if (ready == 0) {
                if (draining_) return;
                workerWaiting_ = true;
                rowsReady_.wait(lock, [&] {
                    return stopping_ || draining_ ||
                           published_ - handedOn_.load(std::memory_order_relaxed) >= wakeRows_;
                });
                workerWaiting_ = false;
                continue;
            }
            const int count = std::min(ready, kMaxRowBatch);
            lock.unlock();
            HandOn(first, count);
            lock.lock();
            handedOn_.store(first + count, std::memory_order_release);
            if (producerWaiting_ && producerWants_ + wakeRows_ <= first + count + ringRows_) roomReady_.notify_one();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        failed_.store(true, std::memory_order_release);
        roomReady_.notify_one();
    }
}

void ThreadedRowSink::HandOn(int first, int count) {
    for (int y = first; y < first + count; ++y) std::memcpy(downstream_.RowTarget(y), Slot(y), rowBytes_);
    downstream_.RowsDone(first, count);
}

void ThreadedRowSink::Stop(bool drain) {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        (drain ? draining_ : stopping_) = true;
    }
    rowsReady_.notify_one();
    worker_.join();
}

}  // namespace vek
