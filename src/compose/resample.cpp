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
                             const ResampleKernels& kernels)
    : kernels_(kernels),
      targetWidth_(targetWidth),
      targetHeight_(targetHeight),
      onTargetRow_(std::move(onTargetRow)),
      columns_(MakeAreaTaps(sourceWidth, targetWidth)),
      rows_(MakeAreaTaps(sourceHeight, targetHeight)),
      sourceStride_(static_cast<size_t>(sourceWidth) * 3),
      ringRows_(rows_.maxTaps + kMaxRowBatch * 2),
      columnSums16_(sourceStride_),
      // Zeros after the row: padded taps, and the fourth float of the last pixel, read from there.
      columnSums_(sourceStride_ + 3 * static_cast<size_t>(columns_.maxTaps) + 1),
      target_(static_cast<size_t>(targetWidth) * 3 + 1),
      rowPointers_(rows_.maxTaps) {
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
    if (ring_.empty()) ring_.resize(sourceStride_ * static_cast<size_t>(ringRows_));
    return ring_.data() + static_cast<size_t>(y % ringRows_) * sourceStride_;
}

void AreaResampler::SourceRowsDone(int lastY) {
    SourceRowsDone(lastY, {ring_.data(), sourceStride_, ringRows_});
}

int AreaResampler::SourceRowsDone(int lastY, const RowRing& rows) {
    while (nextTargetRow_ < targetHeight_ && LastRowNeeded(nextTargetRow_) <= lastY)
        EmitTargetRow(nextTargetRow_++, rows);
    return nextTargetRow_ < targetHeight_ ? std::min(rows_.first[nextTargetRow_], lastY + 1) : lastY + 1;
}

void AreaResampler::EmitTargetRow(int y, const RowRing& rows) {
    // Down the columns first, then along the row, once per target row.
    const int firstRow = rows_.first[y];
    const int count = rows_.Count(y);
    for (int k = 0; k < count; ++k) rowPointers_[k] = rows.Row(firstRow + k);
    kernels_.columnSums(rowPointers_.data(), rowWeights16_.data() + rows_.offset[y], count, sourceStride_,
                        columnSums16_.data(), columnSums_.data());
    kernels_.rowPixels(columnSums_.data(), columns_.first.data(), columnWeights_.data(), columns_.maxTaps, targetWidth_,
                       target_.data());
    onTargetRow_(y, target_.data());
}

}  // namespace vek
