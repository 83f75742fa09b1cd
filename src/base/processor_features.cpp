#include "base/processor_features.h"

namespace vek {

bool ProcessorHasAvx2() {
#if defined(__i386__) || defined(__x86_64__)
    // The check covers the system's saving of the wider registers too.
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return supported;
#else
    return false;
#endif
}

}  // namespace vek
