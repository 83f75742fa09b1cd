/*
 * Turns a Windows bitmap held in memory into a Bitmap in two steps. ParseDibHeader checks the
 * header and reduces its variants to one DibHeader with separate direction flag, channel masks and
 * colour table. DecodeDibPixels then creates the picture and hands the rows to DecodeRle or
 * DecodeRows, which check the pixel bytes themselves. The second step repeats none of the header
 * checks, so it needs a DibHeader that ParseDibHeader returned. A failure in either step gives
 * nullopt and, if the caller passed a string, the reason.
 */
#include "picture/dib_decoder.h"

#include <bit>
#include <cstring>

namespace vek {
namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kOs2HeaderSize = 64;  // OS/2 2.x: compression 3 and 4 mean Huffman and RLE24 there

// Little-endian. The cast to uint8_t comes first because char may be signed, and a byte such as
// 0xFF would otherwise spread ones over the upper bits. Callers check the bounds.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}

bool Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

std::nullopt_t Reject(std::string* error, const char* reason) {
    Fail(error, reason);
    return std::nullopt;
}

// Measures the decoded picture, not the file: rows of 1 or 3 bytes a pixel, rounded up to four
// bytes. Five Rgb24 pixels take 15 bytes, so a stride of 16. Even 31-bit dimensions keep the
// product within 64 bits.
bool SizeFits(int64_t width, int64_t height, Bitmap::Format format, uint64_t maxPixelBytes) {
    uint64_t stride = (static_cast<uint64_t>(width) * (format == Bitmap::Format::Rgb24 ? 3 : 1) + 3) & ~uint64_t{3};
    return stride * static_cast<uint64_t>(height) <= maxPixelBytes;
}

// One colour channel described by a bit mask, scaled to 0..255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    // For the mask 0x7C00 the shift is 10 and max is 31. A zero mask leaves max at 0, which Of
    // must test before it divides.
    explicit Channel(uint32_t m) : mask(m) {
        if (mask == 0) return;
        shift = std::countr_zero(mask);
        max = mask >> shift;
    }
    uint8_t Of(uint32_t pixel) const {
        if (max == 0) return 0;
        if (max == 255) return static_cast<uint8_t>((pixel & mask) >> shift);
        // With max 31, a stored 31 gives 255 and 16 gives 131. The product is taken in 64 bits
        // because a wide mask times 255 would overflow 32.
        return static_cast<uint8_t>(uint64_t{(pixel & mask) >> shift} * 255u / max);
    }
};

// The table has at least one entry for 8 bits or fewer, so the fallback 0 is a valid palette
// index.
uint8_t Index(const DibHeader& h, uint32_t index) {
    return index < h.colourTable.size() ? static_cast<uint8_t>(index) : 0;
}

bool DecodeRows(const DibHeader& h, std::string_view pixels, Bitmap& out, std::string* error) {
    uint64_t stride = ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
    // This one check covers every row read below, since it uses the same padded stride.
    if (UncompressedRowBytes(h) > pixels.size()) return Fail(error, kPixelsCut);
    Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
    for (int row = 0; row < h.height; ++row) {
        size_t rowAt = static_cast<size_t>(row) * stride;
        const auto* src = reinterpret_cast<const uint8_t*>(pixels.data()) + rowAt;
        // Rows are read in file order; only the target row depends on the direction.
        uint8_t* dst = out.Row(h.topDown ? row : h.height - 1 - row);
        // This must bypass the channels as well: ParseDibHeader sets no masks for 24 bits, so they
        // would give black.
        if (h.bitCount == 24) {  // already in our layout
            std::memcpy(dst, src, static_cast<size_t>(h.width) * 3);
            continue;
        }
        for (int x = 0; x < h.width; ++x) {
            switch (h.bitCount) {
                case 1:
                    // The leftmost pixel is the highest bit: x = 10 is bit 5 of byte 1.
                    dst[x] = Index(h, (src[x >> 3] >> (7 - (x & 7))) & 1);
                    break;
                case 4:
                    dst[x] = Index(h, (src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0x0F);
                    break;
                case 8:
                    dst[x] = Index(h, src[x]);
                    break;
                default: {
                    uint32_t p = h.bitCount == 16 ? U16(pixels, rowAt + x * 2) : U32(pixels, rowAt + x * 4);
                    dst[x * 3] = blue.Of(p);
                    dst[x * 3 + 1] = green.Of(p);
                    dst[x * 3 + 2] = red.Of(p);
                }
            }
        }
    }
    return true;
}

// RLE8 and RLE4: bottom-up runs and escapes. A run or delta that leaves the picture is a broken file.
bool DecodeRle(const DibHeader& h, std::string_view pixels, Bitmap& out, std::string* error) {
    const bool four = h.compression == kBiRle4;
    size_t at = 0;
    int x = 0, y = 0;  // y counts rows from the bottom
    // Writes one pixel and moves x on. It checks no bounds, so each run is tested against the row
    // before its first put.
    auto put = [&](uint32_t index) { out.Row(h.height - 1 - y)[x++] = Index(h, index); };
    while (true) {
        if (at + 2 > pixels.size()) {
            if (y >= h.height) return true;  // every row done; the end marker is missing only
            return Fail(error, "圧縮された画素のデータが途中で切れています。");
        }
        uint32_t count = static_cast<uint8_t>(pixels[at]);
        uint32_t value = static_cast<uint8_t>(pixels[at + 1]);
        at += 2;
        if (count > 0) {
            // After the last row's end-of-line y equals the height, which is legal until a run
            // tries to write there. The sum is 64-bit because x may be close to the int limit.
            if (y >= h.height || x + static_cast<int64_t>(count) > h.width)
                return Fail(error, "圧縮されたデータが行の外まで続いています。");
            // An RLE4 run alternates the two halves of its byte, high half first: count 5 with
            // value 0x12 gives 1, 2, 1, 2, 1.
            for (uint32_t i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) {  // end of line
            x = 0;
            ++y;
        } else if (value == 1) {  // end of bitmap
            // The picture may end early; pixels not reached, like those a delta jumps over, keep
            // what the new Bitmap held.
            return true;
        } else if (value == 2) {  // delta
            if (at + 2 > pixels.size()) return Fail(error, "圧縮された画素のデータが途中で切れています。");
            x += static_cast<uint8_t>(pixels[at]);
            y += static_cast<uint8_t>(pixels[at + 1]);
            at += 2;
            // A jump may land just past a row's last pixel, or at the start of the row after the
            // last one, because nothing is written until a run follows.
            if (x > h.width || y > h.height || (y == h.height && x > 0))
                return Fail(error, "圧縮されたデータが画像の外へ飛んでいます。");
        } else {  // absolute run of `value` pixels, padded to a 16-bit boundary
            // Five RLE4 pixels take 3 bytes, and the position then moves on by 4. Only the 3 are
            // required to be present, so a final pad byte may be missing.
            size_t bytes = four ? (value + 1) / 2 : value;
            if (at + bytes > pixels.size()) return Fail(error, "圧縮された画素のデータが途中で切れています。");
            if (y >= h.height || x + static_cast<int64_t>(value) > h.width)
                return Fail(error, "圧縮されたデータが行の外まで続いています。");
            for (uint32_t i = 0; i < value; ++i) {
                uint8_t b = static_cast<uint8_t>(pixels[at + (four ? i / 2 : i)]);
                put(four ? ((i & 1) ? b & 0x0F : b >> 4) : b);
            }
            at += (bytes + 1) & ~size_t{1};
        }
    }
}

}  // namespace

std::optional<DibHeader> ParseDibHeader(std::string_view info, uint64_t maxPixelBytes, std::string* error) {
    DibHeader h;
    if (info.size() < 4) return Reject(error, "ビットマップのヘッダーが途中で切れています。");
    h.headerSize = U32(info, 0);
    // Wider than the stored 32 bits, so that negating a height of -2147483648 cannot overflow.
    int64_t width = 0, height = 0;
    uint32_t planes = 0;
    size_t entryBytes = 4;
    // The core header has 16-bit dimensions, no compression or colour count, and table entries of
    // three bytes instead of four.
    if (h.headerSize == kCoreHeaderSize) {
        if (info.size() < kCoreHeaderSize) return Reject(error, "ビットマップのヘッダーが途中で切れています。");
        width = U16(info, 4);
        height = U16(info, 6);
        planes = U16(info, 8);
        h.bitCount = static_cast<int>(U16(info, 10));
        entryBytes = 3;
    } else {
        // The fields up to the bit count end at byte 16 and are read unconditionally, hence the
        // minimum. The upper bound keeps the optional fields inside `info`.
        if (h.headerSize < 16 || h.headerSize > info.size())
            return Reject(error, "ビットマップのヘッダーが知らない大きさか、途中で切れています。");
        // Fields past a short OS/2 2.x header read as zero.
        auto field = [&](size_t at) { return at + 4 <= h.headerSize ? U32(info, at) : 0u; };
        width = static_cast<int32_t>(U32(info, 4));
        height = static_cast<int32_t>(U32(info, 8));
        planes = U16(info, 12);
        h.bitCount = static_cast<int>(U16(info, 14));
        h.compression = field(16);
        h.coloursUsed = field(32);
        // This has to come before the switch on compression, which would take a 3 here for bit
        // fields.
        if (h.headerSize == kOs2HeaderSize && h.compression >= kBiBitFields)
            return Reject(error, "OS/2 のハフマン圧縮と RLE24 圧縮には対応していません。");
    }
    if (planes != 1) return Reject(error, "プレーンの数が 1 ではありません。");
    if (height < 0) {
        h.topDown = true;
        height = -height;
    }
    if (width <= 0 || height <= 0) return Reject(error, "画像の幅か高さが 0 です。");
    switch (h.bitCount) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            break;
        default:
            return Reject(error, "1 画素のビット数が 1、4、8、16、24、32 のどれでもありません。");
    }
    switch (h.compression) {
        case kBiRgb:
            break;
        case kBiRle8:
            if (h.bitCount != 8) return Reject(error, "RLE8 圧縮は 8 ビットの画像にしか使えません。");
            break;
        case kBiRle4:
            if (h.bitCount != 4) return Reject(error, "RLE4 圧縮は 4 ビットの画像にしか使えません。");
            break;
        case kBiBitFields:
        case kBiAlphaBitFields:
            if (h.bitCount != 16 && h.bitCount != 32)
                return Reject(error, "ビットフィールドは 16 ビットか 32 ビットの画像にしか使えません。");
            break;
        default:
            return Reject(error, "この圧縮の形式には対応していません。");
    }
    // DecodeRle counts its rows from the bottom and does not look at topDown.
    if ((h.compression == kBiRle8 || h.compression == kBiRle4) && h.topDown)
        return Reject(error, "圧縮されたビットマップは上から下への並びにはできません。");
    Bitmap::Format format = h.bitCount <= 8 ? Bitmap::Format::Indexed8 : Bitmap::Format::Rgb24;
    // Run-length data can claim a huge picture in a few bytes, so the limit is applied here,
    // before DecodeDibPixels allocates anything.
    if (!SizeFits(width, height, format, maxPixelBytes)) return Reject(error, kBitmapTooLarge);
    h.width = static_cast<int>(width);
    h.height = static_cast<int>(height);

    size_t at = h.headerSize;
    if (h.compression == kBiBitFields || h.compression == kBiAlphaBitFields) {
        // The masks follow a 40-byte header; longer headers hold them inside.
        size_t maskCount = h.compression == kBiAlphaBitFields ? 4 : 3;
        // The masks start at offset 40 in both cases, but only after a 40-byte header do they push
        // the colour table back, to 52 or, with an alpha mask, 56. The alpha mask is stepped over
        // and not kept.
        size_t masksAt = 40;
        if (h.headerSize == kInfoHeaderSize) {
            if (info.size() < at + maskCount * 4) return Reject(error, "ビットマスクが途中で切れています。");
            at += maskCount * 4;
        } else if (h.headerSize < 52) {
            return Reject(error, "ヘッダーが短すぎてビットマスクが入りません。");
        }
        for (int i = 0; i < 3; ++i) h.masks[i] = U32(info, masksAt + i * 4);
    } else if (h.bitCount == 16) {
        // Without stored masks, 16 bits means five bits a channel with the top bit unused.
        h.masks[0] = 0x7C00, h.masks[1] = 0x03E0, h.masks[2] = 0x001F;
    } else if (h.bitCount == 32) {
        h.masks[0] = 0x00FF0000, h.masks[1] = 0x0000FF00, h.masks[2] = 0x000000FF;
    }
    if (h.bitCount <= 8) {
        uint32_t full = 1u << h.bitCount;
        // A count beyond what the pixels can index is cut: 300 colours at 8 bits become 256.
        uint32_t count = h.coloursUsed == 0 || h.coloursUsed > full ? full : h.coloursUsed;
        // The first test keeps the unsigned subtraction from wrapping.
        if (info.size() < at || (info.size() - at) / entryBytes < count)
            return Reject(error, "色の表が途中で切れています。");
        h.colourTable.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            size_t e = at + i * entryBytes;
            // Entries are stored blue, green, red; a fourth byte, if there is one, is ignored.
            h.colourTable.push_back(Rgb{static_cast<uint8_t>(info[e + 2]), static_cast<uint8_t>(info[e + 1]),
                                        static_cast<uint8_t>(info[e])});
        }
        at += count * entryBytes;
    }
    // Above 8 bits a stored colour table is not read, so this is then the end of the header or its
    // masks.
    h.tableEnd = at;
    return h;
}

uint64_t UncompressedRowBytes(const DibHeader& h) {
    // Ten pixels of 4 bits are 40 bits, which round up to two 32-bit words, or 8 bytes a row.
    return ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4 * static_cast<uint64_t>(h.height);
}

std::optional<Bitmap> DecodeDibPixels(const DibHeader& h, std::string_view pixels, std::string* error) {
    Bitmap out(h.width, h.height, h.bitCount <= 8 ? Bitmap::Format::Indexed8 : Bitmap::Format::Rgb24);
    if (h.bitCount <= 8) out.Palette() = h.colourTable;
    bool ok = h.compression == kBiRle8 || h.compression == kBiRle4 ? DecodeRle(h, pixels, out, error)
                                                                   : DecodeRows(h, pixels, out, error);
    // A picture that broke off part-way is dropped, not returned in part.
    if (!ok) return std::nullopt;
    return out;
}

std::optional<Bitmap> DecodeDib(std::string_view info,
                                std::string_view pixels,
                                uint64_t maxPixelBytes,
                                std::string* error) {
    auto header = ParseDibHeader(info, maxPixelBytes, error);
    if (!header) return std::nullopt;
    return DecodeDibPixels(*header, pixels, error);
}

// An Rgb24 picture is returned as a copy; otherwise each pixel's colour is written out in the B,
// G, R order of Rgb24 rows.
Bitmap ToRgb24(const Bitmap& image) {
    if (image.PixelFormat() == Bitmap::Format::Rgb24) return image;
    Bitmap out(image.Width(), image.Height(), Bitmap::Format::Rgb24);
    for (int y = 0; y < image.Height(); ++y) {
        uint8_t* dst = out.Row(y);
        for (int x = 0; x < image.Width(); ++x) {
            Rgb c = image.PixelAt(x, y);
            dst[x * 3] = c.b;
            dst[x * 3 + 1] = c.g;
            dst[x * 3 + 2] = c.r;
        }
    }
    return out;
}

}  // namespace vek
