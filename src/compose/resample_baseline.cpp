// Built with SSE2 on x86 (the build gives this file its flags): the 32-bit Windows build would
// otherwise leave the loops to the x87 unit at several times the cost.
#include "compose/resample_kernels.h"

#include "base/processor_features.h"
#include "compose/resample_loops.h"

namespace vek {

const ResampleKernels& BaselineKernels() {
#if defined(__SSE2__)
    static constexpr ResampleKernels kKernels{"sse2", ColumnSums, RowPixels};
#else
    static constexpr ResampleKernels kKernels{"portable", ColumnSums, RowPixels};
#endif
    return kKernels;
}

const ResampleKernels* Avx2Kernels() {
    return ProcessorHasAvx2() ? Avx2KernelsAsBuilt() : nullptr;
}

const ResampleKernels& ChosenKernels() {
    static const ResampleKernels& chosen = Avx2Kernels() ? *Avx2Kernels() : BaselineKernels();
    return chosen;
}

}  // namespace vek
