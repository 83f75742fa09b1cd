/*
 * Describes a bitmap's size, depth and palette in a header built in a byte buffer, has GDI make a
 * section from it and copies the pixel rows over.
 */
#include "platform/win32/dib_section.h"

#include <cstring>
#include <vector>

namespace vek::win32 {

UniqueHbitmap CreateDibSection(const Bitmap& bitmap) {
    if (bitmap.Empty()) return {};
    const bool indexed = bitmap.PixelFormat() == Bitmap::Format::Indexed8;
    // BITMAPINFO itself has room for one colour only, so the buffer is sized for the header and
    // 256 entries. It starts zeroed, which leaves the entries beyond a shorter palette black.
    std::vector<unsigned char> info(sizeof(BITMAPINFOHEADER) + (indexed ? 256 * sizeof(RGBQUAD) : 0));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = bitmap.Width();
    header->biHeight = -bitmap.Height();  // our rows are top-down
    header->biPlanes = 1;
    header->biBitCount = indexed ? 8 : 24;
    header->biCompression = BI_RGB;
    if (indexed) {
        auto* colours = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        const std::vector<Rgb>& palette = bitmap.Palette();
        for (size_t i = 0; i < palette.size() && i < 256; ++i)
            colours[i] = {palette[i].b, palette[i].g, palette[i].r, 0};
        header->biClrUsed = 256;
    }
    // GDI allocates this memory with the section and frees it with the section.
    void* bits = nullptr;
    UniqueHbitmap section(
        CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!section || !bits) return {};
    // DIB rows are padded to four bytes, as ours are.
    std::memcpy(bits, bitmap.Data(), bitmap.DataSize());
    return section;
}

}  // namespace vek::win32
