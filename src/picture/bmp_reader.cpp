#include "picture/bmp_reader.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "picture/dib_decoder.h"

namespace vek {
namespace {

constexpr size_t kFileHeaderSize = 14;
// Past the file header, the longest information header with its masks and a full colour table.
constexpr size_t kHeadersSize = 64 * 1024;

uint32_t U32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

bool Fail(std::string* errorUtf8, const char* reason) {
    if (errorUtf8) *errorUtf8 = reason;
    return false;
}

struct BmpHeaders {
    DibHeader dib;
    uint32_t pixelsAt = 0;
};

// The file header and the information header at the start of a file of `fileSize` bytes, of which
// `head` holds the first ones, checked before any pixel is read.
std::optional<BmpHeaders> ReadHeaders(std::string_view head,
                                      uint64_t fileSize,
                                      uint64_t maxPixelBytes,
                                      std::string* errorUtf8) {
    if (head.size() < kFileHeaderSize + 4 || head[0] != 'B' || head[1] != 'M') {
        Fail(errorUtf8, "ビットマップファイルではありません。");
        return std::nullopt;
    }
    auto dib = ParseDibHeader(head.substr(kFileHeaderSize), maxPixelBytes, errorUtf8);
    if (!dib) return std::nullopt;
    // The pixels start where the file header says, which must lie past the header and colour table.
    uint32_t pixelsAt = U32(head, 10);
    if (pixelsAt < kFileHeaderSize + dib->tableEnd || pixelsAt > fileSize) {
        Fail(errorUtf8, "画素の位置がファイルの外を指しています。");
        return std::nullopt;
    }
    return BmpHeaders{std::move(*dib), pixelsAt};
}

}  // namespace

std::optional<Bitmap> DecodeBmp(std::string_view bytes, std::string* errorUtf8, uint64_t maxPixelBytes) {
    auto headers = ReadHeaders(bytes, bytes.size(), maxPixelBytes, errorUtf8);
    if (!headers) return std::nullopt;
    return DecodeDibPixels(headers->dib, bytes.substr(headers->pixelsAt), errorUtf8);
}

bool CheckBmpFile(FileReader& reader, std::string* errorUtf8) {
    std::string head(kFileHeaderSize + kHeadersSize, '\0');
    size_t got = 0;
    while (got < head.size()) {
        size_t n = reader.Read(head.data() + got, head.size() - got);
        if (n == 0) break;
        got += n;
    }
    head.resize(got);
    uint64_t fileSize = got;
    std::vector<char> rest(kHeadersSize);
    for (size_t n; (n = reader.Read(rest.data(), rest.size())) > 0;) fileSize += n;

    auto headers = ReadHeaders(head, fileSize, std::numeric_limits<uint64_t>::max(), errorUtf8);
    if (!headers) return false;
    const DibHeader& dib = headers->dib;
    const bool compressed = dib.compression == kBiRle8 || dib.compression == kBiRle4;
    if (!compressed && UncompressedRowBytes(dib) > fileSize - headers->pixelsAt) return Fail(errorUtf8, kPixelsCut);
    return true;
}

}  // namespace vek
