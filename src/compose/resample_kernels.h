#pragma once
// The two inner loops of the area resampler, compiled once per instruction set, each in its own file
// with its own compiler flags; the processor's features choose one at run time. Every kernel gives
// the same bytes: the vertical pass is integer, and the horizontal pass adds the same floats in the
// same order without fused multiply-adds.
#include <cstddef>
#include <cstdint>

namespace vek {

struct ResampleKernels {
    const char* name;
    // Down the columns: `count` source rows of `n` bytes, weighted by 16-bit fixed-point weights (of
    // 65536), summed into `sums` as floats in 1/256 of a level. `scratch` holds `n` 16-bit values.
    void (*columnSums)(const uint8_t* const* rows,
                       const uint16_t* weights,
                       int count,
                       size_t n,
                       uint16_t* scratch,
                       float* sums);
    // Along the row: target pixel t is the sum of `taps` weighted B, G, R triples of `sums` from
    // source pixel firsts[t] on, rounded and saturated. `weights` holds `taps` floats per target pixel;
    // `sums` is readable for 3 * taps + 1 floats past every first pixel, and `out` has a byte to
    // spare after the row.
    void (*rowPixels)(const float* sums, const int* firsts, const float* weights, int taps, int width, uint8_t* out);
};

// SSE2 where the processor has it (every x86 the programs support), plain C++ elsewhere.
const ResampleKernels& BaselineKernels();
// nullptr unless built for x86 and the processor and the system support AVX2.
const ResampleKernels* Avx2Kernels();
// The fastest kernels this processor runs.
const ResampleKernels& ChosenKernels();
// The AVX2 build of the kernels whatever the processor (nullptr where there is none): for the
// choice above only.
const ResampleKernels* Avx2KernelsAsBuilt();

}  // namespace vek
