#pragma once
// The resampler's loops, included by each kernel file so that each compiles its own copy for its own
// instruction set. Everything here has internal linkage on purpose: copies built with different
// flags must never be merged by the linker.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {
namespace {

// Four floats that the compiler keeps in one vector register where the target has them.
typedef float Float4 __attribute__((vector_size(16)));

// Four rounded sums as four bytes, saturated to 0 .. 255.
inline void StorePixel(const Float4& sums, uint8_t* out) {
#if defined(__SSE2__)
    __m128i v = _mm_cvttps_epi32(reinterpret_cast<const __m128&>(sums));
    v = _mm_packus_epi16(_mm_packs_epi32(v, v), v);
    int bytes = _mm_cvtsi128_si32(v);
    std::memcpy(out, &bytes, sizeof bytes);
#else
    for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(std::clamp(sums[c], 0.0f, 255.0f));
#endif
}

// Adds w times the four floats at p (passed by reference: vector values in registers would change the
// calling convention of targets without SSE).
inline void AddScaled4(Float4& acc, float w, const float* p) {
    Float4 v;
    std::memcpy(&v, p, sizeof v);
    acc += w * v;
}

// value * 256 times a 16-bit weight, keeping the high half: exact to a few 1/256 of a level, and
// eight pixels' worth at a time on 16-bit lanes.
inline uint16_t Weighted(uint8_t value, uint32_t weight) {
    return static_cast<uint16_t>((static_cast<uint32_t>(static_cast<uint16_t>(value << 8)) * weight) >> 16);
}

void ColumnSums(const uint8_t* const* rows, const uint16_t* weights, int count, size_t n, uint16_t* v, float* sums) {
    if (count == 1) {
        const uint8_t* src = rows[0];
        for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint16_t>(src[i] << 8);
    } else {
        const uint8_t* first = rows[0];
        for (size_t i = 0; i < n; ++i) v[i] = Weighted(first[i], weights[0]);
        for (int k = 1; k < count; ++k) {
            const uint8_t* src = rows[k];
            const uint32_t w = weights[k];
            for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint16_t>(v[i] + Weighted(src[i], w));
        }
    }
    for (size_t i = 0; i < n; ++i) sums[i] = static_cast<float>(v[i]);
}

// Each pixel is stored as four bytes, the fourth overwritten by the next pixel. Sums are never
// negative, and weights adding up to 1 keep them at most 255 once rounded.
template <int kTaps>
void RowPixelsUnrolled(const float* sums, const int* firsts, const float* weights, int width, uint8_t* out) {
    const Float4 half = {0.5f, 0.5f, 0.5f, 0.5f};
    for (int t = 0; t < width; ++t, out += 3, weights += kTaps) {
        const float* p = sums + static_cast<size_t>(firsts[t]) * 3;
        Float4 acc = half;
        for (int k = 0; k < kTaps; ++k) AddScaled4(acc, weights[k], p + 3 * k);
        StorePixel(acc, out);
    }
}

// Any number of taps, for strong reductions.
void RowPixelsAnyTaps(const float* sums, const int* firsts, const float* weights, int taps, int width, uint8_t* out) {
    for (int t = 0; t < width; ++t, out += 3, weights += taps) {
        const float* p = sums + static_cast<size_t>(firsts[t]) * 3;
        Float4 acc = {0.5f, 0.5f, 0.5f, 0.5f};
        for (int k = 0; k < taps; ++k) AddScaled4(acc, weights[k], p + 3 * k);
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(std::clamp(acc[c], 0.0f, 255.0f));
    }
}

void RowPixels(const float* sums, const int* firsts, const float* weights, int taps, int width, uint8_t* out) {
    using Unrolled = void (*)(const float*, const int*, const float*, int, uint8_t*);
    static constexpr Unrolled kUnrolled[] = {
        RowPixelsUnrolled<1>, RowPixelsUnrolled<2>, RowPixelsUnrolled<3>, RowPixelsUnrolled<4>,
        RowPixelsUnrolled<5>, RowPixelsUnrolled<6>, RowPixelsUnrolled<7>, RowPixelsUnrolled<8>,
    };
    if (taps <= 8)
        kUnrolled[taps - 1](sums, firsts, weights, width, out);
    else
        RowPixelsAnyTaps(sums, firsts, weights, taps, width, out);
}

}  // namespace
}  // namespace vek
