#pragma once
// Turns rows of luma and chroma planes (a JPEG's samples at full resolution) into B, G, R pixels,
// with the decoder's own fixed-point arithmetic, so that a row comes out as the decoder would
// have converted it.
#include <cstdint>

namespace vek {

// Converts the leading columns of a row in whole groups of pixels and returns how many it did.
using YccGroups = int (*)(const uint8_t* luma, const uint8_t* blue, const uint8_t* red, uint8_t* bgr, int columns);

// nullptr where the build or the processor has no such instructions.
YccGroups Sse2YccGroups();
YccGroups Avx2YccGroups();

// The groups given (none: every pixel on its own), the rest of the row pixel by pixel.
void YccToBgrWith(YccGroups groups,
                  const uint8_t* luma,
                  const uint8_t* blue,
                  const uint8_t* red,
                  uint8_t* bgr,
                  int columns);
// With the fastest groups this processor runs.
void YccToBgr(const uint8_t* luma, const uint8_t* blue, const uint8_t* red, uint8_t* bgr, int columns);

// The AVX2 build of the groups whatever the processor (nullptr where there is none): for the choice
// above only.
YccGroups Avx2YccGroupsAsBuilt();

}  // namespace vek
