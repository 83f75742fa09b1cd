// Built with SSE2 on x86 (the build gives this file its flags): the 32-bit Windows build would
// otherwise leave the loops to the x87 unit at several times the cost.
#include "compose/resample_kernels.h"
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
#if defined(__i386__) || defined(__x86_64__)
    // The check covers the system's saving of the wider registers too.
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported ? Avx2KernelsAsBuilt() : nullptr;
#else
    return nullptr;
#endif
}

const ResampleKernels& ChosenKernels() {
    static const ResampleKernels& chosen = Avx2Kernels() ? *Avx2Kernels() : BaselineKernels();
    return chosen;
}

}  // namespace vek
