#pragma once
// The decoder's factors for the colour conversion, in 16-bit fixed point: 1.402 (red from Cr), 1.772
// (blue from Cb), 0.34414 and 0.71414 (green), each sum of products rounded by adding a half before
// the shift. The vector kernels split the factors above 1 into whole units of the chroma, added
// outside the product, and a remainder that fits a signed 16-bit multiplier: 1.402 = 1 + 0.402,
// 1.772 = 2 - 0.228, 0.71414 = 1 - 0.28586.
namespace vek::ycc {

inline constexpr int kScaleBits = 16;
inline constexpr int kHalf = 1 << (kScaleBits - 1);
inline constexpr int kRedCr = 91881, kBlueCb = 116130, kGreenCb = 22554, kGreenCr = 46802;
inline constexpr short kRedRemainder = kRedCr - 65536, kBlueRemainder = kBlueCb - 2 * 65536;
// Pairs (Cb, Cr) times (-0.34414, 1 - 0.71414), as one 32-bit word of two 16-bit factors.
inline constexpr int kGreenPair = (65536 - kGreenCr) << 16 | ((-kGreenCb) & 0xFFFF);

}  // namespace vek::ycc
