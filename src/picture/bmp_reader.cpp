/*
 * Reads a bitmap file by checking its 14-byte file header and leaving the rest to the DIB decoder:
 * ParseDibHeader first, then DecodeDibPixels on the bytes from the stated pixel position.
 */
#include "picture/bmp_reader.h"

#include "picture/dib_decoder.h"

namespace vek {
namespace {

constexpr size_t kFileHeaderSize = 14;

uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

}  // namespace

std::optional<Bitmap> DecodeBmp(std::string_view bytes, std::string* errorUtf8, uint64_t maxPixelBytes) {
    auto fail = [&](const char* reason) {
        if (errorUtf8) *errorUtf8 = reason;
        return std::nullopt;
    };
    // The four extra bytes are the info header's size field, the first thing ParseDibHeader reads.
    if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
        return fail("ビットマップファイルではありません。");
    std::string_view info = bytes.substr(kFileHeaderSize);
    auto header = ParseDibHeader(info, maxPixelBytes, errorUtf8);
    if (!header) return std::nullopt;
    // The pixels start where the file header says, which must lie past the header and colour table.
    uint32_t pixelsAt = U32(bytes, 10);
    // tableEnd counts from the info header, so the file header is added: with a 40-byte header and
    // no masks or table, pixels start at 54 or later. A position equal to the file size passes
    // here and leaves the decoder no pixel bytes.
    if (pixelsAt < kFileHeaderSize + header->tableEnd || pixelsAt > bytes.size())
        return fail("画素の位置がファイルの外を指しています。");
    return DecodeDibPixels(*header, bytes.substr(pixelsAt), errorUtf8);
}

}  // namespace vek
