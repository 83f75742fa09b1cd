#include "candidates/resample.h"

#include <algorithm>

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

AreaResampler::AreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight,
                             RowHandler onTargetRow)
    : targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      onTargetRow_(std::move(onTargetRow)),
      columns_(MakeAreaTaps(sourceWidth, targetWidth)),
      rows_(MakeAreaTaps(sourceHeight, targetHeight)),
      // The rows of the next target row, plus one batch being written.
      ringRows_(rows_.maxTaps + kMaxRowBatch),
      sourceStride_(static_cast<size_t>(sourceWidth) * 3),
      ring_(sourceStride_ * static_cast<size_t>(ringRows_)),
      columnSums_(sourceStride_),
      target_(static_cast<size_t>(targetWidth) * 3) {}

uint8_t* AreaResampler::SourceRow(int y) {
    return ring_.data() + static_cast<size_t>(y % ringRows_) * sourceStride_;
}

void AreaResampler::SourceRowsDone(int lastY) {
    while (nextTargetRow_ < targetHeight_) {
        int y = nextTargetRow_;
        int lastNeeded = rows_.first[y] + rows_.Count(y) - 1;
        if (lastNeeded > lastY) break;
        EmitTargetRow(y);
        ++nextTargetRow_;
    }
}

void AreaResampler::EmitTargetRow(int y) {
    // Down the columns first: a weighted sum of a few whole source rows, which vectorises well.
    const int firstRow = rows_.first[y];
    const float* rowWeights = rows_.weights.data() + rows_.offset[y];
    const size_t n = sourceStride_;
    float* sums = columnSums_.data();
    {
        const uint8_t* src = SourceRow(firstRow);
        const float w = rowWeights[0];
        for (size_t i = 0; i < n; ++i) sums[i] = w * static_cast<float>(src[i]);
    }
    for (int k = 1; k < rows_.Count(y); ++k) {
        const uint8_t* src = SourceRow(firstRow + k);
        const float w = rowWeights[k];
        for (size_t i = 0; i < n; ++i) sums[i] += w * static_cast<float>(src[i]);
    }

    // Then along the row, once per target row.
    uint8_t* out = target_.data();
    const float* weights = columns_.weights.data();
    for (int t = 0; t < targetWidth_; ++t) {
        const float* p = sums + static_cast<size_t>(columns_.first[t]) * 3;
        float b = 0, g = 0, r = 0;
        for (int k = columns_.offset[t]; k < columns_.offset[t + 1]; ++k, p += 3) {
            const float w = weights[k];
            b += w * p[0];
            g += w * p[1];
            r += w * p[2];
        }
        out[0] = static_cast<uint8_t>(std::min(b + 0.5f, 255.0f));
        out[1] = static_cast<uint8_t>(std::min(g + 0.5f, 255.0f));
        out[2] = static_cast<uint8_t>(std::min(r + 0.5f, 255.0f));
        out += 3;
    }
    onTargetRow_(y, target_.data());
}

}  // namespace vek
