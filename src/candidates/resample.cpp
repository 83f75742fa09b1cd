#include "candidates/resample.h"

#include <algorithm>
#include <cstring>

#include "candidates/picture_rows.h"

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

typedef int32_t Int4 __attribute__((vector_size(16)));

// Adds w times the four floats at p (passed by reference: vector values in registers would change the
// calling convention of targets without SSE).
inline void AddScaled4(Float4& acc, float w, const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    acc += w * v;
}

// Target pixels of one row from the column sums, `taps` source pixels each.
template <int kTaps>
void HorizontalPass(const float* sums, const int* firsts, const float* weights, int width, uint8_t* out) {
    const Float4 half = {0.5f, 0.5f, 0.5f, 0.5f};
    const Int4 top = {255, 255, 255, 255}, bottom = {0, 0, 0, 0};
    for (int t = 0; t < width; ++t, out += 3, weights += kTaps) {
        const float* p = sums + static_cast<size_t>(firsts[t]) * 3;
        Float4 acc = half;
        for (int k = 0; k < kTaps; ++k)
            AddScaled4(acc, weights[k], p + 3 * k);
        Int4 v = __builtin_convertvector(acc, Int4);
        v = v > top ? top : v;
        v = v < bottom ? bottom : v;
        out[0] = static_cast<uint8_t>(v[0]);
        out[1] = static_cast<uint8_t>(v[1]);
        out[2] = static_cast<uint8_t>(v[2]);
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
        for (int k = 0; k < taps; ++k)
            AddScaled4(acc, weights[k], p + 3 * k);
        for (int c = 0; c < 3; ++c)
            out[c] = static_cast<uint8_t>(std::clamp(acc[c], 0.0f, 255.0f));
    }
}

}  // namespace

AreaResampler::AreaResampler(int sourceWidth,
                             int sourceHeight,
                             int targetWidth,
                             int targetHeight,
                             RowHandler onTargetRow)
    : targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      onTargetRow_(std::move(onTargetRow)),
      columns_(MakeAreaTaps(sourceWidth, targetWidth)),
      rows_(MakeAreaTaps(sourceHeight, targetHeight)),
      sourceStride_(static_cast<size_t>(sourceWidth) * 3),
      ringRows_(rows_.maxTaps + kMaxRowBatch),
      ring_(sourceStride_ * static_cast<size_t>(ringRows_)),
      columnSums16_(sourceStride_),
      // Zeros after the row: padded taps, and the fourth float of the last pixel, read from there.
      columnSums_(sourceStride_ + 3 * static_cast<size_t>(columns_.maxTaps) + 1),
      target_(static_cast<size_t>(targetWidth) * 3) {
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

uint8_t* AreaResampler::SourceRow(int y) {
    return ring_.data() + static_cast<size_t>(y % ringRows_) * sourceStride_;
}

void AreaResampler::SourceRowsDone(int lastY) {
    while (nextTargetRow_ < targetHeight_ && rows_.first[nextTargetRow_] + rows_.Count(nextTargetRow_) - 1 <= lastY) {
        EmitTargetRow(nextTargetRow_++);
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
        const uint8_t* src = SourceRow(firstRow);
        for (size_t i = 0; i < n; ++i)
            v[i] = static_cast<uint16_t>(src[i] << 8);
    } else {
        for (int k = 0; k < count; ++k) {
            const uint8_t* src = SourceRow(firstRow + k);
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
    for (size_t i = 0; i < n; ++i)
        sums[i] = static_cast<float>(v[i]);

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
