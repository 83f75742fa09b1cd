// Built with SSE2 on x86 (the build gives this file its flags).
#include "picture/ycc_to_bgr.h"

#include "base/processor_features.h"
#include "picture/ycc_factors.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vek {
namespace {

using namespace ycc;

uint8_t Clamp(int value) {
    return static_cast<uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value);
}

// The shifts are arithmetic, as the decoder's are.
void ConvertPixel(int y, int cb, int cr, uint8_t* bgr) {
    cb -= 128, cr -= 128;
    bgr[0] = Clamp(y + ((kBlueCb * cb + kHalf) >> kScaleBits));
    bgr[1] = Clamp(y + ((-kGreenCb * cb - kGreenCr * cr + kHalf) >> kScaleBits));
    bgr[2] = Clamp(y + ((kRedCr * cr + kHalf) >> kScaleBits));
}

#if defined(__SSE2__)
// The remainder's product is taken of twice the chroma, so that its high half keeps one bit more,
// and rounded by that bit: floor((floor(2cv / 2^16) + 1) / 2) is floor((cv + 2^15) / 2^16).
__m128i RoundedProduct(__m128i twiceChroma, __m128i factor) {
    return _mm_srai_epi16(_mm_add_epi16(_mm_mulhi_epi16(twiceChroma, factor), _mm_set1_epi16(1)), 1);
}

// Green adds two products before its one rounding: they are summed exactly in 32 bits.
__m128i GreenPart(__m128i cb, __m128i cr) {
    const __m128i factors = _mm_set1_epi32(kGreenPair), half = _mm_set1_epi32(kHalf);
    __m128i low = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(cb, cr), factors), half), kScaleBits);
    __m128i high = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(cb, cr), factors), half), kScaleBits);
    return _mm_sub_epi16(_mm_packs_epi32(low, high), cr);
}

// Four B, G, R, 0 pixels into twelve bytes at the start of `out` (16 bytes are written).
void StoreFour(__m128i bgr0, uint8_t* out) {
    const __m128i low24 = _mm_set_epi32(0, 0x00FFFFFF, 0, 0x00FFFFFF);
    // In each 64-bit half: its first pixel's three bytes, then its second pixel's.
    __m128i halves = _mm_or_si128(_mm_and_si128(bgr0, low24), _mm_srli_epi64(_mm_andnot_si128(low24, bgr0), 8));
    // The second half's six bytes move down to follow the first half's.
    __m128i packed = _mm_or_si128(_mm_move_epi64(halves), _mm_slli_si128(_mm_srli_si128(halves, 8), 6));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), packed);
}

// Sixteen pixels a group, while the last group's 16-byte store, 4 bytes past its 48, stays in the row.
int Sse2Groups(const uint8_t* luma, const uint8_t* blue, const uint8_t* red, uint8_t* bgr, int columns) {
    const __m128i zero = _mm_setzero_si128(), centre = _mm_set1_epi16(128);
    const __m128i redFactor = _mm_set1_epi16(kRedRemainder), blueFactor = _mm_set1_epi16(kBlueRemainder);
    int x = 0;
    for (; (x + 16) * 3 + 4 <= columns * 3; x += 16) {
        __m128i y8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(luma + x));
        __m128i cb8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blue + x));
        __m128i cr8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(red + x));
        __m128i b[2], g[2], r[2];
        for (int part = 0; part < 2; ++part) {
            __m128i y = part ? _mm_unpackhi_epi8(y8, zero) : _mm_unpacklo_epi8(y8, zero);
            __m128i cb = _mm_sub_epi16(part ? _mm_unpackhi_epi8(cb8, zero) : _mm_unpacklo_epi8(cb8, zero), centre);
            __m128i cr = _mm_sub_epi16(part ? _mm_unpackhi_epi8(cr8, zero) : _mm_unpacklo_epi8(cr8, zero), centre);
            __m128i cb2 = _mm_add_epi16(cb, cb), cr2 = _mm_add_epi16(cr, cr);
            r[part] = _mm_add_epi16(_mm_add_epi16(y, cr), RoundedProduct(cr2, redFactor));
            b[part] = _mm_add_epi16(_mm_add_epi16(y, cb2), RoundedProduct(cb2, blueFactor));
            g[part] = _mm_add_epi16(y, GreenPart(cb, cr));
        }
        // Saturation is the decoder's clamp to 0..255.
        __m128i b16 = _mm_packus_epi16(b[0], b[1]), g16 = _mm_packus_epi16(g[0], g[1]);
        __m128i r16 = _mm_packus_epi16(r[0], r[1]);
        __m128i bg[2] = {_mm_unpacklo_epi8(b16, g16), _mm_unpackhi_epi8(b16, g16)};
        __m128i r0[2] = {_mm_unpacklo_epi8(r16, zero), _mm_unpackhi_epi8(r16, zero)};
        uint8_t* out = bgr + x * 3;
        for (int part = 0; part < 2; ++part) {
            StoreFour(_mm_unpacklo_epi16(bg[part], r0[part]), out);
            StoreFour(_mm_unpackhi_epi16(bg[part], r0[part]), out + 12);
            out += 24;
        }
    }
    return x;
}
#endif

}  // namespace

YccGroups Sse2YccGroups() {
#if defined(__SSE2__)
    return Sse2Groups;
#else
    return nullptr;
#endif
}

YccGroups Avx2YccGroups() {
    return ProcessorHasAvx2() ? Avx2YccGroupsAsBuilt() : nullptr;
}

void YccToBgrWith(YccGroups groups,
                  const uint8_t* luma,
                  const uint8_t* blue,
                  const uint8_t* red,
                  uint8_t* bgr,
                  int columns) {
    int x = groups ? groups(luma, blue, red, bgr, columns) : 0;
    for (; x < columns; ++x) ConvertPixel(luma[x], blue[x], red[x], bgr + x * 3);
}

void YccToBgr(const uint8_t* luma, const uint8_t* blue, const uint8_t* red, uint8_t* bgr, int columns) {
    static const YccGroups chosen = Avx2YccGroups() ? Avx2YccGroups() : Sse2YccGroups();
    YccToBgrWith(chosen, luma, blue, red, bgr, columns);
}

}  // namespace vek
