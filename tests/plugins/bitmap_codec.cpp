// The PIC stand-in: the file is a Windows bitmap file whose header and rows are handed back as they
// are, so a test controls every field a plug-in returns.
#include <cstring>

#include "spi_codec.h"

namespace spi {
namespace {

bool Split(const std::string& data, BITMAPINFOHEADER& header, DibBlocks& blocks) {
    if (data.size() < 14 + sizeof(BITMAPINFOHEADER) || data.compare(0, 2, "BM") != 0) return false;
    DWORD pixelsAt = 0;
    std::memcpy(&pixelsAt, data.data() + 10, 4);
    if (pixelsAt < 14 + sizeof(BITMAPINFOHEADER) || pixelsAt > data.size()) return false;
    std::memcpy(&header, data.data() + 14, sizeof(header));
    blocks.info = data.substr(14, pixelsAt - 14);
    blocks.pixels = data.substr(pixelsAt);
    return true;
}

}  // namespace

const char* const kPluginInfo[4] = {"00IN", "Test bitmap-backed plug-in", "*.pic", "Test picture (*.PIC)"};

int ReadInfo(const std::string& data, vek::win32::SusiePictureInfoRecord& info) {
    BITMAPINFOHEADER header;
    DibBlocks blocks;
    if (!Split(data, header, blocks)) return 2;
    info.width = header.biWidth;
    info.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    info.colorDepth = static_cast<SHORT>(header.biBitCount);
    return 0;
}

int Decode(const std::string& data, bool, DibBlocks& out) {
    BITMAPINFOHEADER header;
    return Split(data, header, out) ? 0 : 2;
}

}  // namespace spi
