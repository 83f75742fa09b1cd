// Built with AVX2 on x86 (the build gives this file its flags). Nothing in this file may run before
// the processor has been asked.
#include "picture/ycc_to_bgr.h"

#if defined(__AVX2__)
#include <immintrin.h>

#include "picture/ycc_factors.h"
#endif

namespace vek {
namespace {

#if defined(__AVX2__)
using namespace ycc;

// As the SSE2 groups compute, sixteen pixels in each half of a register.
__m256i RoundedProduct(__m256i twiceChroma, __m256i factor) {
    // With a chroma of 100 and the red remainder 26345, the high half of 200 × 26345 is 80, and
    // (80 + 1) >> 1 gives 40, the rounded value of 40.2.
    return _mm256_srai_epi16(_mm256_add_epi16(_mm256_mulhi_epi16(twiceChroma, factor), _mm256_set1_epi16(1)), 1);
}

// The factor for Cr, -46802, does not fit 16 signed bits, so the pair holds 65536 - 46802 = 18734
// and one whole Cr is subtracted at the end. For Cb 0 and Cr 100: (1873400 + 32768) >> 16 is 29,
// and 29 - 100 = -71.
__m256i GreenPart(__m256i cb, __m256i cr) {
    const __m256i factors = _mm256_set1_epi32(kGreenPair), half = _mm256_set1_epi32(kHalf);
    __m256i low = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(cb, cr), factors), half),
                                    kScaleBits);
    __m256i high = _mm256_srai_epi32(_mm256_add_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(cb, cr), factors), half),
                                     kScaleBits);
    return _mm256_sub_epi16(_mm256_packs_epi32(low, high), cr);
}

// For each 16 bytes of the interleaved row, which pixel each byte takes from the blue, green and
// red bytes (-128: none).
struct Interleaving {
    // The aligned loads in StoreSixteen depend on this alignment; each row of 16 bytes then starts
    // on a 16-byte boundary.
    alignas(16) int8_t from[3][3][16];  // [block of 16 bytes][channel][byte]
};

constexpr Interleaving MakeInterleaving() {
    Interleaving s{};
    for (int block = 0; block < 3; ++block)
        for (int channel = 0; channel < 3; ++channel)
            for (int j = 0; j < 16; ++j) {
                const int k = block * 16 + j;
                // Byte 16 of the output, the first of block 1, has 16 % 3 = 1 and 16 / 3 = 5: the
                // green of pixel 5. The other two channels get -128 there.
                s.from[block][channel][j] = static_cast<int8_t>(k % 3 == channel ? k / 3 : -128);
            }
    return s;
}

// Being constexpr, the table is made at compile time, so no code of this file runs at start-up
// ahead of the processor check.
constexpr Interleaving kInterleaving = MakeInterleaving();

void StoreSixteen(__m128i b, __m128i g, __m128i r, uint8_t* out) {
    for (int block = 0; block < 3; ++block) {
        const auto* from = reinterpret_cast<const __m128i*>(kInterleaving.from[block]);
        // The shuffle writes zero where an index has its top bit set, as -128 has, so each byte
        // comes from one channel and OR can join the three.
        __m128i bytes = _mm_or_si128(
            _mm_or_si128(_mm_shuffle_epi8(b, _mm_load_si128(from)), _mm_shuffle_epi8(g, _mm_load_si128(from + 1))),
            _mm_shuffle_epi8(r, _mm_load_si128(from + 2)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + block * 16), bytes);
    }
}

int Avx2Groups(const uint8_t* luma, const uint8_t* blue, const uint8_t* red, uint8_t* bgr, int columns) {
    const __m256i zero = _mm256_setzero_si256(), centre = _mm256_set1_epi16(128);
    const __m256i redFactor = _mm256_set1_epi16(kRedRemainder), blueFactor = _mm256_set1_epi16(kBlueRemainder);
    int x = 0;
    // StoreSixteen writes exactly 48 bytes, so the loop needs no slack at the row's end. Of 100
    // columns it converts 96 and returns that; YccToBgrWith does the last 4.
    for (; x + 32 <= columns; x += 32) {
        __m256i y8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(luma + x));
        __m256i cb8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blue + x));
        __m256i cr8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(red + x));
        __m256i b[2], g[2], r[2];
        // Unpacking and packing within each half of the register put the pixels back in order.
        for (int part = 0; part < 2; ++part) {
            // The low unpack yields pixels 0 to 7 and 16 to 23, the high one 8 to 15 and 24 to 31;
            // the later pack joins them as 0 to 15 and 16 to 31.
            __m256i y = part ? _mm256_unpackhi_epi8(y8, zero) : _mm256_unpacklo_epi8(y8, zero);
            __m256i cb =
                _mm256_sub_epi16(part ? _mm256_unpackhi_epi8(cb8, zero) : _mm256_unpacklo_epi8(cb8, zero), centre);
            __m256i cr =
                _mm256_sub_epi16(part ? _mm256_unpackhi_epi8(cr8, zero) : _mm256_unpacklo_epi8(cr8, zero), centre);
            __m256i cb2 = _mm256_add_epi16(cb, cb), cr2 = _mm256_add_epi16(cr, cr);
            r[part] = _mm256_add_epi16(_mm256_add_epi16(y, cr), RoundedProduct(cr2, redFactor));
            b[part] = _mm256_add_epi16(_mm256_add_epi16(y, cb2), RoundedProduct(cb2, blueFactor));
            g[part] = _mm256_add_epi16(y, GreenPart(cb, cr));
        }
        __m256i b32 = _mm256_packus_epi16(b[0], b[1]), g32 = _mm256_packus_epi16(g[0], g[1]);
        __m256i r32 = _mm256_packus_epi16(r[0], r[1]);
        StoreSixteen(_mm256_castsi256_si128(b32), _mm256_castsi256_si128(g32), _mm256_castsi256_si128(r32),
                     bgr + x * 3);
        StoreSixteen(_mm256_extracti128_si256(b32, 1), _mm256_extracti128_si256(g32, 1),
                     _mm256_extracti128_si256(r32, 1), bgr + x * 3 + 48);
    }
    return x;
}
#endif

}  // namespace

// Only hands out the address and runs no groups, leaving the processor check to Avx2YccGroups. A
// null makes YccToBgr fall back to the SSE2 choice.
YccGroups Avx2YccGroupsAsBuilt() {
#if defined(__AVX2__)
    return Avx2Groups;
#else
    return nullptr;
#endif
}

}  // namespace vek
