#include "picture/threaded_row_sink.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "picture/ycc_to_bgr.h"

namespace vek {
namespace {

constexpr std::chrono::milliseconds kLookAgain{1};

}  // namespace

ThreadedRowSink::ThreadedRowSink(PictureRowSink& downstream, int64_t minPixels, size_t ringBytes)
    : downstream_(downstream), minPixels_(minPixels), ringBytes_(ringBytes) {}

ThreadedRowSink::~ThreadedRowSink() {
    Stop(Ending::Now);
}

RowWindow ThreadedRowSink::Begin(const PictureLayout& layout) {
    bytesPerPixel_ = layout.format == Bitmap::Format::Rgb24 ? 3 : 1;
    RowWindow window = downstream_.Begin(layout);
    firstRow_ = std::max(window.firstRow, 0);
    windowRows_ = std::max(std::min(window.endRow, layout.height) - firstRow_, 0);
    windowColumns_ = std::max(std::min(window.endColumn, layout.width) - std::max(window.firstColumn, 0), 0);
    return window;
}

bool ThreadedRowSink::TakesYccPlanes() {
    // Only the worker converts, so the worker starts here: without one the rows come converted.
    planes_ = bytesPerPixel_ == 3 && windowRows_ * windowColumns_ >= minPixels_ && Start(firstRow_);
    return planes_;
}

void ThreadedRowSink::SetColumns(int firstColumn, int columns) {
    downstream_.SetColumns(firstColumn, columns);
    threaded_ = planes_ || (!started_ && windowRows_ * columns >= minPixels_);
    if (!threaded_) return;
    columns_ = columns;
    rowBytes_ = planes_ ? 3 * YccPlaneBytes(columns) : bytesPerPixel_ * static_cast<size_t>(columns);
    kept_ = std::max(downstream_.RowsReadInPlace(), 0);
    if (planes_) {
        convertedRows_ = kept_ + kMaxRowBatch;
        converted_.reset(new uint8_t[3 * static_cast<size_t>(columns) * static_cast<size_t>(convertedRows_)]);
    }
    // Half the slots beside the kept rows fill before a sleeping side is woken; never less than four
    // batches of them.
    const int least = 4 * kMaxRowBatch + kept_;
    const size_t fits = ringBytes_ / std::max<size_t>(rowBytes_, 1);
    ringRows_ = static_cast<int>(std::clamp<size_t>(fits, least, std::max<int64_t>(windowRows_, least)));
    wakeRows_ = (ringRows_ - kept_) / 2;
    ring_.reset(new uint8_t[rowBytes_ * static_cast<size_t>(ringRows_)]);
}

uint8_t* ThreadedRowSink::RowTarget(int y) {
    if (threaded_ && !started_ && !Start(y)) {
        // No thread to be had: the rows go straight on, as for a small picture.
        threaded_ = false;
        ring_.reset();
    }
    if (!threaded_) return downstream_.RowTarget(y);
    if (y >= reusable_.load() + ringRows_) WaitForRoom(y);
    ThrowIfFailed();
    return Slot(y);
}

// Each side only stores its counter and looks at the other's sleeping flag; the lock is taken only
// to sleep or to wake. A sleeper sets its flag before it looks at the counter for the last time, and
// the other side stores the counter before it looks at the flag, so one of them always sees the other.
// The waker clears the flag, so a sleep costs one wake however many rows come meanwhile.
void ThreadedRowSink::RowsDone(int firstY, int count) {
    if (!threaded_) return downstream_.RowsDone(firstY, count);
    published_.store(firstY + count);
    if (workerAsleep_.load() && published_.load() - handedOn_.load() >= wakeRows_) Wake(workerAsleep_, kRowsReady);
    ThrowIfFailed();
}

void ThreadedRowSink::Finish() {
    Stop(Ending::Drained);
    ThrowIfFailed();
}

bool ThreadedRowSink::Start(int firstRow) {
    started_ = true;
    published_.store(firstRow);
    handedOn_.store(firstRow);
    reusable_.store(firstRow);
    lock_ = MakeSleepingLock(2);
    try {
        worker_ = std::thread([this] { Run(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void ThreadedRowSink::Convert(int firstY, int count) {
    const size_t plane = YccPlaneBytes(columns_), rowBytes = 3 * static_cast<size_t>(columns_);
    for (int y = firstY; y < firstY + count; ++y) {
        const uint8_t* luma = Slot(y);
        uint8_t* bgr = converted_.get() + static_cast<size_t>(y % convertedRows_) * rowBytes;
        YccToBgr(luma, luma + plane, luma + 2 * plane, bgr, columns_);
    }
}

void ThreadedRowSink::Wake(std::atomic<bool>& asleep, Condition condition) {
    {
        std::lock_guard lock(*lock_);
        if (!asleep.load()) return;
        asleep.store(false);
    }
    lock_->Wake(condition);
}

void ThreadedRowSink::WaitForRoom(int y) {
    std::lock_guard lock(*lock_);
    producerWants_.store(y);
    producerAsleep_.store(true);
    while (producerAsleep_.load() && !failed_.load() && y + wakeRows_ > reusable_.load() + ringRows_)
        lock_->Sleep(kRoomReady);
    producerAsleep_.store(false);
}

void ThreadedRowSink::ThrowIfFailed() {
    if (!failed_.load()) return;
    if (worker_.joinable()) worker_.join();
    std::rethrow_exception(failure_);
}

void ThreadedRowSink::Run() {
    try {
        while (ending_.load() != Ending::Now) {
            const int first = handedOn_.load();
            const int ready = published_.load() - first;
            if (ready > 0) {
                const int count = std::min(ready, kMaxRowBatch);
                // Converted, the planes are done with: the downstream sink reads the converted rows.
                if (planes_) Convert(first, count);
                const int stillRead = downstream_.RowsDoneInPlace(first, count, planes_ ? Converted() : Ring());
                handedOn_.store(first + count);
                const int reusable = planes_ ? first + count : std::clamp(stillRead, reusable_.load(), first + count);
                reusable_.store(reusable);
                if (producerAsleep_.load() && producerWants_.load() + wakeRows_ <= reusable + ringRows_)
                    Wake(producerAsleep_, kRoomReady);
                continue;
            }
            // Waking a thread can cost the waker dearly (with the standard library's locks under Wine, a
            // round trip through the server), so the worker mostly wakes itself: it looks again after a short while,
            // and is woken only when half the ring is waiting or the rows end.
            std::lock_guard lock(*lock_);
            workerAsleep_.store(true);
            if (ending_.load() == Ending::No && published_.load() - handedOn_.load() < wakeRows_)
                lock_->Sleep(kRowsReady, kLookAgain);
            workerAsleep_.store(false);
            if (ending_.load() == Ending::Drained && published_.load() == handedOn_.load()) return;
        }
    } catch (...) {
        std::lock_guard lock(*lock_);
        failure_ = std::current_exception();
        failed_.store(true);
        producerAsleep_.store(false);
        lock_->Wake(kRoomReady);
    }
}

void ThreadedRowSink::Stop(Ending how) {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(*lock_);
        ending_.store(how);
        workerAsleep_.store(false);
    }
    lock_->Wake(kRowsReady);
    worker_.join();
}

}  // namespace vek
