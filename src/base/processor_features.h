#pragma once
// What the processor runs beyond the build's baseline, for the kernels built for more.

namespace vek {

// AVX2, with the system saving the wider registers; false where the build is not for x86.
bool ProcessorHasAvx2();

}  // namespace vek
