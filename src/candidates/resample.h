#pragma once
// Area-averaging resampling (the "halftone" stretch): every target pixel is the mean of the source
// area it covers, partly covered source pixels counting by the part covered. Works on B, G, R rows
// streamed top-down, keeping only the few source rows the next target row needs.
#include <cstdint>
#include <functional>
#include <vector>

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
    AreaResampler(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight, RowHandler onTargetRow);

    // Room for source row y (B, G, R): rows are written in order, at most kMaxRowBatch ahead of the
    // last one reported done.
    uint8_t* SourceRow(int y);
    // Source rows up to `lastY` are written: hands every target row they complete to the handler.
    void SourceRowsDone(int lastY);

private:
    void EmitTargetRow(int y);

    int targetWidth_, targetHeight_;
    RowHandler onTargetRow_;
    AreaTaps columns_, rows_;
    int ringRows_;
    size_t sourceStride_;
    std::vector<uint8_t> ring_;
    std::vector<float> columnSums_;
    std::vector<uint8_t> target_;
    int nextTargetRow_ = 0;
};

}  // namespace vek
