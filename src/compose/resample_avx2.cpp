// Built with AVX2 on x86 (the build gives this file its flags, without fused multiply-adds, which
// would round differently). Only the loops live here: nothing in this file may run before the
// processor has been asked. The VEX encoding also keeps these loops clear of the cost that legacy
// SSE code can pay after another library's AVX code.
#include "compose/resample_kernels.h"

#if defined(__AVX2__)
#include "compose/resample_loops.h"
#endif

namespace vek {

const ResampleKernels* Avx2KernelsAsBuilt() {
#if defined(__AVX2__)
    static constexpr ResampleKernels kKernels{"avx2", ColumnSums, RowPixels};
    return &kKernels;
#else
    return nullptr;
#endif
}

}  // namespace vek
