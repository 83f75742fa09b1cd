// Built with SSE2 on x86 (the build gives this file its flags).
#include "picture/streaming_copy.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {

// A plain copy into lines that are not in the cache reads each line before writing it, and fills
// the cache with rows this thread never reads again. Streaming stores write whole lines to memory.
void StreamingCopy(uint8_t* to, const uint8_t* from, size_t bytes) {
#if defined(__SSE2__)
    const size_t head = std::min(bytes, (16 - reinterpret_cast<uintptr_t>(to) % 16) % 16);
    std::memcpy(to, from, head);
    to += head, from += head, bytes -= head;
    for (; bytes >= 64; bytes -= 64, to += 64, from += 64) {
        for (int i = 0; i < 4; ++i) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from) + i);
            _mm_stream_si128(reinterpret_cast<__m128i*>(to) + i, chunk);
        }
    }
    std::memcpy(to, from, bytes);
    // Streaming stores are not ordered with later stores: the reader is told of the rows after this.
    _mm_sfence();
#else
    std::memcpy(to, from, bytes);
#endif
}

}  // namespace vek
