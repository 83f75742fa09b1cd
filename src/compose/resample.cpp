#include "compose/resample.h"

#include <algorithm>

#include "picture/picture_rows.h"

namespace vek {

AreaTaps MakeAreaTaps(int sourceSize, int targetSize) {
    // Source pixel i spans [i * T, (i + 1) * T) and target pixel t spans [t * S, (t + 1) * S) in units
    // where both lines have the same length, so every overlap is a whole number.
    const int64_t S = sourceSize, T = targetSize;
    AreaTaps taps;
    taps.first.resize(targetSize);
    taps.offset.resize(targetSize + 1);
    taps.weights.reserve(static_cast<size_t>(sourceSize + targetSize));
    const float scale = 1.0f / static_cast<float>(S);
    for (int64_t t = 0; t < T; ++t) {
        int64_t begin = t * S, end = (t + 1) * S;
        int64_t i = begin / T;
        int64_t last = (end + T - 1) / T - 1;
        taps.first[t] = static_cast<int>(i);
        taps.offset[t] = static_cast<int>(taps.weights.size());
        for (; i <= last; ++i) {
            int64_t overlap = std::min((i + 1) * T, end) - std::max(i * T, begin);
            taps.weights.push_back(static_cast<float>(overlap) * scale);
        }
        taps.maxTaps = std::max(taps.maxTaps, static_cast<int>(last - taps.first[t] + 1));
    }
    taps.offset[targetSize] = static_cast<int>(taps.weights.size());
    return taps;
}

AreaResampler::AreaResampler(int sourceWidth,
                             int sourceHeight,
                             int targetWidth,
                             int targetHeight,
                             RowHandler onTargetRow,
                             bool pipelined,
                             const ResampleKernels& kernels)
    : kernels_(kernels),
      sourceHeight_(sourceHeight),
      targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      onTargetRow_(std::move(onTargetRow)),
      columns_(MakeAreaTaps(sourceWidth, targetWidth)),
      rows_(MakeAreaTaps(sourceHeight, targetHeight)),
      sourceStride_(static_cast<size_t>(sourceWidth) * 3),
      // Pipelined, the producer runs ahead by the rows the worker waits for, and a batch more.
      ringRows_(rows_.maxTaps + kMaxRowBatch * 2 + (pipelined ? kRowsPerWake : 0)),
      ring_(sourceStride_ * static_cast<size_t>(ringRows_)),
      columnSums16_(sourceStride_),
      // Zeros after the row: padded taps, and the fourth float of the last pixel, read from there.
      columnSums_(sourceStride_ + 3 * static_cast<size_t>(columns_.maxTaps) + 1),
      target_(static_cast<size_t>(targetWidth) * 3 + 1),
      rowPointers_(rows_.maxTaps),
      pipelined_(pipelined) {
    rowWeights16_.reserve(rows_.weights.size());
    for (float w : rows_.weights)
        rowWeights16_.push_back(static_cast<uint16_t>(std::min(w * 65536.0f + 0.5f, 65535.0f)));
    // The vertical pass leaves sums in 1/256 of a level; the horizontal weights take the scale back.
    columnWeights_.assign(static_cast<size_t>(targetWidth) * columns_.maxTaps, 0.0f);
    for (int t = 0; t < targetWidth; ++t) {
        for (int k = 0; k < columns_.Count(t); ++k) {
            columnWeights_[static_cast<size_t>(t) * columns_.maxTaps + k] =
                columns_.weights[columns_.offset[t] + k] / 256;
        }
    }
}

AreaResampler::~AreaResampler() {
    StopWorker();
}

// The two threads share two counters; the lock and the condition are touched only when one side
// has to wait, which keeps the hand-over cheap where waking a thread is dear (as under Wine).
void AreaResampler::Wake(std::atomic<bool>& waiting) {
    if (!waiting.load()) return;
    std::lock_guard lock(mutex_);
    changed_.notify_all();
}

template <typename Ready>
void AreaResampler::WaitFor(std::atomic<bool>& waiting, Ready ready) {
    std::unique_lock lock(mutex_);
    waiting.store(true);
    changed_.wait(lock, ready);
    waiting.store(false);
}

void AreaResampler::StopWorker() {
    if (!worker_.joinable()) return;
    finishing_.store(true);
    Wake(workerWaiting_);
    worker_.join();
}

uint8_t* AreaResampler::SourceRow(int y) {
    if (pipelined_) {
        if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
        if (y >= firstRowKept_.load() + ringRows_)
            WaitFor(producerWaiting_, [&] { return y < firstRowKept_.load() + ringRows_ || failed_.load(); });
    }
    return RingRow(y);
}

void AreaResampler::SourceRowsDone(int lastY) {
    if (pipelined_) {
        publishedRow_.store(lastY);
        Wake(workerWaiting_);
        return;
    }
    while (nextTargetRow_ < targetHeight_ && LastRowNeeded(nextTargetRow_) <= lastY) EmitTargetRow(nextTargetRow_++);
}

void AreaResampler::Finish() {
    StopWorker();
    if (failure_) std::rethrow_exception(failure_);
}

void AreaResampler::RunWorker() {
    try {
        while (nextTargetRow_ < targetHeight_) {
            const int needed = LastRowNeeded(nextTargetRow_);
            if (publishedRow_.load() < needed && !finishing_.load()) {
                // Once waiting, wait for a good run of rows: every wake-up has its price.
                const int wanted = std::min(needed + kRowsPerWake, sourceHeight_ - 1);
                WaitFor(workerWaiting_, [&] { return publishedRow_.load() >= wanted || finishing_.load(); });
            }
            const int ready = publishedRow_.load();
            if (ready < needed) return;  // finished before this row was complete
            while (nextTargetRow_ < targetHeight_ && LastRowNeeded(nextTargetRow_) <= ready) {
                EmitTargetRow(nextTargetRow_++);
                firstRowKept_.store(nextTargetRow_ < targetHeight_ ? rows_.first[nextTargetRow_] : ready + 1);
                Wake(producerWaiting_);
            }
        }
    } catch (...) {
        failure_ = std::current_exception();
        failed_.store(true);
        Wake(producerWaiting_);
    }
}

void AreaResampler::EmitTargetRow(int y) {
    // Down the columns first, then along the row, once per target row.
    const int firstRow = rows_.first[y];
    const int count = rows_.Count(y);
    for (int k = 0; k < count; ++k) rowPointers_[k] = RingRow(firstRow + k);
    kernels_.columnSums(rowPointers_.data(), rowWeights16_.data() + rows_.offset[y], count, sourceStride_,
                        columnSums16_.data(), columnSums_.data());
    kernels_.rowPixels(columnSums_.data(), columns_.first.data(), columnWeights_.data(), columns_.maxTaps, targetWidth_,
                       target_.data());
    onTargetRow_(y, target_.data());
}

}  // namespace vek
