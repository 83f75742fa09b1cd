// The 32-bit Windows build targets processors without SSE2 by default, which leaves the resampling
// to the x87 unit at several times the cost; every processor that runs the supported Windows versions
// in practice has SSE2, so this file is compiled for it.
#if defined(__i386__) && !defined(__SSE2__)
#pragma GCC target("sse2", "fpmath=sse")
#define VEK_SSE2 1
#elif defined(__SSE2__)
#define VEK_SSE2 1
#endif

#include "compose/resample.h"

#include <algorithm>
#include <cstring>
#if defined(VEK_SSE2)
#include <emmintrin.h>
#endif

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

namespace {

// Four floats that the compiler keeps in one vector register where the target has them.
typedef float Float4 __attribute__((vector_size(16)));

// Four rounded sums as four bytes, saturated to 0 .. 255.
inline void StorePixel(const Float4& sums, uint8_t* out) {
#if defined(VEK_SSE2)
    __m128i v = _mm_cvttps_epi32(reinterpret_cast<const __m128&>(sums));
    v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
    int bytes = _mm_cvtsi128_si32(v);
    std::memcpy(out, &bytes, sizeof bytes);
#else
    for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::clamp(sums[c], 0.0f, 255.0f));
#endif
}

// Adds w times the four floats at p (passed by reference: vector values in registers would change the
// calling convention of targets without SSE).
inline void AddScaled4(Float4& acc, float w, const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    acc += w * v;
}

// Target pixels of one row from the column sums, `taps` source pixels each. Each pixel is stored as
// four bytes, the fourth overwritten by the next pixel (the row has a byte to spare at its end).
// Sums are never negative, and weights adding up to 1 keep them at most 255 once rounded.
template <int kTaps>
void HorizontalPass(const float* sums, const int* firsts, const float* weights, int width, uint8_t* out) {
    const Float4 half = {0.5f, 0.5f, 0.5f, 0.5f};
    for (int t = 0; t < width; ++t, out += 3, weights += kTaps) {
        const float* p = sums + static_cast<size_t>(firsts[t]) * 3;
        Float4 acc = half;
        for (int k = 0; k < kTaps; ++k) AddScaled4(acc, weights[k], p + 3 * k);
        StorePixel(acc, out);
    }
}

using HorizontalPassFunction = void (*)(const float*, const int*, const float*, int, uint8_t*);
constexpr HorizontalPassFunction kHorizontalPasses[] = {
    HorizontalPass<1>, HorizontalPass<2>, HorizontalPass<3>, HorizontalPass<4>,
    HorizontalPass<5>, HorizontalPass<6>, HorizontalPass<7>, HorizontalPass<8>,
};
constexpr int kMaxUnrolledTaps = 8;

// Any number of taps, for strong reductions.
void HorizontalPassAnyTaps(const float* sums,
                           const int* firsts,
                           const float* weights,
                           int taps,
                           int width,
                           uint8_t* out) {
    for (int t = 0; t < width; ++t, out += 3, weights += taps) {
        const float* p = sums + static_cast<size_t>(firsts[t]) * 3;
        Float4 acc = {0.5f, 0.5f, 0.5f, 0.5f};
        for (int k = 0; k < taps; ++k) AddScaled4(acc, weights[k], p + 3 * k);
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::clamp(acc[c], 0.0f, 255.0f));
    }
}

}  // namespace

AreaResampler::AreaResampler(int sourceWidth,
                             int sourceHeight,
                             int targetWidth,
                             int targetHeight,
                             RowHandler onTargetRow,
                             bool pipelined)
    : sourceHeight_(sourceHeight),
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
    // Down the columns first, on 16-bit lanes: value * 256 times a 16-bit weight, keeping the high
    // half, is exact to a few 1/256 of a level and takes the whole row eight pixels' worth at a time.
    const int firstRow = rows_.first[y];
    const int count = rows_.Count(y);
    const uint16_t* weights16 = rowWeights16_.data() + rows_.offset[y];
    const size_t n = sourceStride_;
    uint16_t* v = columnSums16_.data();
    if (count == 1) {
        const uint8_t* src = RingRow(firstRow);
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint16_t>(src[i] << 8);
    } else {
        for (int k = 0; k < count; ++k) {
            const uint8_t* src = RingRow(firstRow + k);
            const uint32_t w = weights16[k];
            if (k == 0) {
                for (size_t i = 0; i < n; ++i)
                    v[i] = static_cast<uint16_t>((static_cast<uint32_t>(static_cast<uint16_t>(src[i] << 8)) * w) >> 16);
            } else {
                for (size_t i = 0; i < n; ++i)
                    v[i] = static_cast<uint16_t>(
                        v[i] + ((static_cast<uint32_t>(static_cast<uint16_t>(src[i] << 8)) * w) >> 16));
            }
        }
    }
    float* sums = columnSums_.data();
    for (size_t i = 0; i < n; ++i) sums[i] = static_cast<float>(v[i]);

    // Then along the row, once per target row: B, G, R of a pixel (and one float beyond) at a time.
    const int taps = columns_.maxTaps;
    if (taps <= kMaxUnrolledTaps) {
        kHorizontalPasses[taps - 1](sums, columns_.first.data(), columnWeights_.data(), targetWidth_, target_.data());
    } else {
        HorizontalPassAnyTaps(sums, columns_.first.data(), columnWeights_.data(), taps, targetWidth_, target_.data());
    }
    onTargetRow_(y, target_.data());
}

}  // namespace vek
