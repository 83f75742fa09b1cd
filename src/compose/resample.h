#pragma once
// Area-averaging resampling (the "halftone" stretch): every target pixel is the mean of the source
// area it covers, partly covered source pixels counting by the part covered. Works on B, G, R rows
// streamed top-down, keeping only the few source rows the next target row needs.
#include <cstdint>
#include <functional>
#include <vector>

#include "compose/resample_kernels.h"
#include "picture/picture_rows.h"

namespace vek {

// How the pixels of a line of `sourceSize` pixels spread over `targetSize` pixels.
struct AreaTaps {
    std::vector<int> first;      // per target pixel: its first source pixel
    std::vector<int> offset;     // per target pixel: its first weight; one more entry closes the last
    std::vector<float> weights;  // per target pixel they add up to 1
    int maxTaps = 0;             // the most source pixels any target pixel takes
    int Count(int target) const { return offset[target + 1] - offset[target]; }
};
AreaTaps MakeAreaTaps(int sourceSize, int targetSize);

class AreaResampler {
public:
    using RowHandler = std::function<void(int y, const uint8_t* bgr)>;
    // Both sizes at least 1 pixel each way.
    AreaResampler(int sourceWidth,
                  int sourceHeight,
                  int targetWidth,
                  int targetHeight,
                  RowHandler onTargetRow,
                  const ResampleKernels& kernels = ChosenKernels());
    AreaResampler(const AreaResampler&) = delete;
    AreaResampler& operator=(const AreaResampler&) = delete;

    // Room for source row y (B, G, R): rows are written in order, at most kMaxRowBatch ahead of the
    // last one reported done.
    uint8_t* SourceRow(int y);
    // Source rows up to `lastY` are written: hands every target row they complete to the handler.
    void SourceRowsDone(int lastY);
    // The same for source rows kept in `rows` instead (SourceRow is then never asked for): returns the
    // first source row still to be read, no more than SourceRowsKept() rows before lastY + 1.
    int SourceRowsDone(int lastY, const RowRing& rows);
    int SourceRowsKept() const { return rows_.maxTaps - 1; }
    // Target rows handed over so far (all of them once the last source row is done).
    int TargetRowsDone() const { return nextTargetRow_; }

private:
    int LastRowNeeded(int targetRow) const { return rows_.first[targetRow] + rows_.Count(targetRow) - 1; }
    void EmitTargetRow(int y, const RowRing& rows);

    const ResampleKernels& kernels_;
    int targetWidth_, targetHeight_;
    RowHandler onTargetRow_;
    AreaTaps columns_, rows_;
    // Column weights padded to maxTaps for every target pixel (zeros past its own), so the
    // horizontal pass runs without branches.
    std::vector<float> columnWeights_;
    // Row weights in 16-bit fixed point (of 65536) for the vertical pass.
    std::vector<uint16_t> rowWeights16_;
    size_t sourceStride_;
    // The source rows the next target row needs, plus the batches being written; made when first asked
    // for.
    int ringRows_;
    std::vector<uint8_t> ring_;
    std::vector<uint16_t> columnSums16_;  // in 1/256 of a level
    std::vector<float> columnSums_;
    std::vector<uint8_t> target_;
    std::vector<const uint8_t*> rowPointers_;  // the source rows of the target row being made
    int nextTargetRow_ = 0;
};

}  // namespace vek
