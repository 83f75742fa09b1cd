#pragma once
// Copies rows that another thread reads next, past this thread's cache.
#include <cstddef>
#include <cstdint>

namespace vek {

// The bytes are in memory, for any thread, when it returns.
void StreamingCopy(uint8_t* to, const uint8_t* from, size_t bytes);

}  // namespace vek
