#include "picture/ycc_to_bgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace vek {
namespace {

// Every luma against every pair of chroma values, in rows of a length that leaves a tail after the
// groups: each kernel gives, to the bit, what the conversion pixel by pixel gives (which the decoding
// tests hold to the decoder's own).
TEST(YccToBgr, EveryKernelConvertsEverySampleAsThePixelByPixelConversion) {
    constexpr int kColumns = 256 + 45;
    std::vector<uint8_t> luma(kColumns), blue(kColumns), red(kColumns);
    for (int x = 0; x < kColumns; ++x) luma[x] = static_cast<uint8_t>(x * 7);
    for (YccGroups groups : {Sse2YccGroups(), Avx2YccGroups()}) {
        if (!groups) continue;
        int differing = 0;
        std::vector<uint8_t> expected(kColumns * 3), got(kColumns * 3);
        for (int cb = 0; cb < 256; ++cb) {
            for (int cr = 0; cr < 256; ++cr) {
                blue.assign(kColumns, static_cast<uint8_t>(cb));
                red.assign(kColumns, static_cast<uint8_t>(cr));
                YccToBgrWith(nullptr, luma.data(), blue.data(), red.data(), expected.data(), kColumns);
                YccToBgrWith(groups, luma.data(), blue.data(), red.data(), got.data(), kColumns);
                differing += expected != got;
            }
        }
        EXPECT_EQ(differing, 0) << (groups == Avx2YccGroups() ? "avx2" : "sse2");
    }
}

}  // namespace
}  // namespace vek
