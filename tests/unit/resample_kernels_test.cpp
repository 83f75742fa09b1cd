#include "compose/resample_kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "compose/resample.h"

namespace vek {
namespace {

// B, G, R noise, so that every rounding difference would show.
std::vector<uint8_t> Noise(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3);
    uint32_t state = 12345;
    for (uint8_t& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = static_cast<uint8_t>(state >> 24);
    }
    return pixels;
}

std::vector<uint8_t> Resample(const std::vector<uint8_t>& source,
                              int w,
                              int h,
                              int tw,
                              int th,
                              const ResampleKernels& kernels) {
    std::vector<uint8_t> target(static_cast<size_t>(tw) * th * 3);
    AreaResampler resampler(
        w, h, tw, th,
        [&](int y, const uint8_t* bgr) { std::memcpy(&target[static_cast<size_t>(y) * tw * 3], bgr, tw * 3u); },
        kernels);
    for (int y = 0; y < h; ++y) {
        std::memcpy(resampler.SourceRow(y), &source[static_cast<size_t>(y) * w * 3], w * 3u);
        resampler.SourceRowsDone(y);
    }
    return target;
}

// Enlarged (one or two source pixels a target pixel), reduced mildly (two to five) and strongly (past
// the eight that have loops of their own), each way.
TEST(ResampleKernels, EveryKernelGivesTheBaselinesBytes) {
    const ResampleKernels* avx2 = Avx2Kernels();
    if (!avx2) GTEST_SKIP() << "this processor has no AVX2";
    EXPECT_EQ(&ChosenKernels(), avx2) << "the faster kernels are chosen";
    const int w = 997, h = 641;
    std::vector<uint8_t> picture = Noise(w, h);
    for (auto [tw, th] : {std::array{1920, 1080}, {800, 600}, {300, 200}, {100, 61}, {1500, 60}, {33, 900}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " -> " << tw << "x" << th);
        EXPECT_EQ(Resample(picture, w, h, tw, th, BaselineKernels()), Resample(picture, w, h, tw, th, *avx2));
    }
}

}  // namespace
}  // namespace vek
