#include "platform/win32/gdi_picture_renderer_win32.h"

#include <windows.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {
namespace {

using UniqueEnhMetafile = UniqueHandle<NullHandleTraits<HENHMETAFILE, DeleteEnhMetaFile>>;

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;
// GDI refuses far smaller bitmaps than our memory limit would allow; beyond this a picture is refused.
constexpr int kMaxSide = 16384;

// Little-endian, at a byte offset that the caller has checked to be inside the data. The cast to
// uint8_t keeps a signed char from spreading its sign: the bytes 80 00 give 0x0080, not
// 0xFFFFFF80.
uint32_t U16(std::string_view b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) {
    return U16(b, at) | U16(b, at + 2) << 16;
}
// Metafile coordinates are signed: 0xFFFF reads as -1.
int S16(std::string_view b, size_t at) {
    return static_cast<int16_t>(U16(b, at));
}

std::optional<Bitmap> Refuse(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

int ScreenDpi() {
    WindowDc screen(nullptr);
    int dpi = GetDeviceCaps(screen.get(), LOGPIXELSX);
    return dpi > 0 ? dpi : 96;
}

// Draws on white into a 24-bit top-down DIB section of width x height and copies the rows out.
std::optional<Bitmap> Draw(int width,
                           int height,
                           const std::function<void(HDC, const RECT&)>& paint,
                           std::string* error) {
    // This also refuses the 0 that FramePixels returns for a frame it cannot use.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return Refuse(error, "この大きさの画像は描けません。");
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    UniqueHbitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    if (!section || !dc || !bits) return Refuse(error, "画像を描くためのメモリーが足りません。");
    Bitmap out(width, height, Bitmap::Format::Rgb24);
    {
        SelectGuard select(dc.get(), section.get());
        RECT rect{0, 0, width, height};
        FillRect(dc.get(), &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        paint(dc.get(), rect);
        // GDI may still hold drawing calls in its batch; the section's memory is complete only
        // after the flush.
        GdiFlush();
    }
    // The section's rows are padded like ours.
    std::memcpy(out.Data(), bits, out.DataSize());
    return out;
}

std::optional<Bitmap> RenderIcon(std::string_view bytes, std::string* error) {
    // The file begins with three 16-bit values (0, the type 1 and the image count), then has a
    // directory entry of 16 bytes for each image.
    if (bytes.size() < 6 || U16(bytes, 0) != 0 || U16(bytes, 2) != 1 || U16(bytes, 4) == 0)
        return Refuse(error, "アイコンファイルではありません。");
    const size_t count = U16(bytes, 4);
    if (bytes.size() < 6 + count * 16) return Refuse(error, "アイコンの目次が途中で切れています。");
    // The largest image, with the most colours among equals.
    size_t best = count;
    int bestSide = 0, bestBits = -1;
    for (size_t i = 0; i < count; ++i) {
        size_t entry = 6 + i * 16;
        // The side is stored in one byte, so 256 is written as 0.
        int side = static_cast<uint8_t>(bytes[entry]) ? static_cast<uint8_t>(bytes[entry]) : 256;
        int bits = static_cast<int>(U16(bytes, entry + 6));
        // Held in 64 bits so that the sum cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would give
        // 0x10 and pass the check.
        uint64_t size = U32(bytes, entry + 8), offset = U32(bytes, entry + 12);
        if (size == 0 || offset + size > bytes.size()) continue;
        // Of images 32 wide at 8 bits, 48 at 4 and 48 at 24, the last is taken; between full
        // equals the earlier one stays.
        if (side > bestSide || (side == bestSide && bits > bestBits)) best = i, bestSide = side, bestBits = bits;
    }
    // Still at `count`, `best` says that each entry was skipped as empty or reaching past the end.
    if (best == count) return Refuse(error, "アイコンに使える画像がありません。");
    size_t entry = 6 + best * 16;
    int width = static_cast<uint8_t>(bytes[entry]) ? static_cast<uint8_t>(bytes[entry]) : 256;
    int height = static_cast<uint8_t>(bytes[entry + 1]) ? static_cast<uint8_t>(bytes[entry + 1]) : 256;
    auto* image = reinterpret_cast<PBYTE>(const_cast<char*>(bytes.data() + U32(bytes, entry + 12)));
    UniqueHicon icon(
        CreateIconFromResourceEx(image, U32(bytes, entry + 8), TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR));
    if (!icon) return Refuse(error, "アイコンの画像を読み込めません。");
    return Draw(
        width, height,
        [&](HDC dc, const RECT&) { DrawIconEx(dc, 0, 0, icon.get(), width, height, 0, nullptr, DI_NORMAL); }, error);
}

// Pixels of the frame's extent from `from` to `to` (0.01 mm) on a device of `pixels` over `millimetres`,
// rounded; 0 when that is no drawable size. The values are the file's own, so none of this may overflow.
int FramePixels(LONG from, LONG to, LONG pixels, LONG millimetres) {
    // A frame of 10000 (100 mm) on a device of 1920 pixels over 480 mm gives 10000 * 1920 / 48000
    // = 400. The subtraction is done in double because the difference of two LONGs may not fit a
    // LONG.
    double length = (static_cast<double>(to) - from) * pixels / (static_cast<double>(millimetres) * 100);
    // The range is tested before the conversion, so the result fits an int; a reversed frame is
    // negative and gives 0.
    return length >= 0.5 && length <= kMaxSide ? static_cast<int>(std::lround(length)) : 0;
}

// The frame of the header is in 0.01 mm; the reference device gives pixels per millimetre.
std::optional<Bitmap> RenderEnhanced(HENHMETAFILE handle, int width, int height, std::string* error) {
    // Owning the handle from the start has it deleted on each return below. It is null when the
    // caller's conversion failed.
    UniqueEnhMetafile metafile(handle);
    if (!metafile) return Refuse(error, "メタファイルではありません。");
    if (width <= 0 || height <= 0) {
        ENHMETAHEADER header{};
        if (!GetEnhMetaFileHeader(metafile.get(), sizeof(header), &header))
            return Refuse(error, "メタファイルではありません。");
        // Both are divisors in FramePixels.
        if (header.szlMillimeters.cx <= 0 || header.szlMillimeters.cy <= 0)
            return Refuse(error, "メタファイルに基準となる装置の大きさがありません。");
        width = FramePixels(header.rclFrame.left, header.rclFrame.right, header.szlDevice.cx, header.szlMillimeters.cx);
        height =
            FramePixels(header.rclFrame.top, header.rclFrame.bottom, header.szlDevice.cy, header.szlMillimeters.cy);
    }
    return Draw(
        width, height, [&](HDC dc, const RECT& rect) { PlayEnhMetaFile(dc, metafile.get(), &rect); }, error);
}

// The records of an enhanced metafile, walked as GDI will play them: each at least a type and a
// size long, in whole words and inside the file; the header's file size and record count must be
// where the walk ends. GDI plays a record of size 0 for ever.
bool EnhancedRecordsSound(std::string_view bytes) {
    if (bytes.size() < sizeof(ENHMETAHEADER)) return false;
    const uint64_t total = U32(bytes, offsetof(ENHMETAHEADER, nBytes));
    const uint64_t count = U32(bytes, offsetof(ENHMETAHEADER, nRecords));
    if (total > bytes.size()) return false;
    uint64_t at = 0, walked = 0;
    while (at < total) {
        if (total - at < 8) return false;
        const uint64_t size = U32(bytes, static_cast<size_t>(at) + 4);
        if (size < 8 || size % 4 != 0 || size > total - at) return false;
        at += size;
        ++walked;
    }
    return walked == count;
}

std::optional<Bitmap> RenderMetafile(std::string_view bytes, std::string* error) {
    int width = 0, height = 0;
    METAFILEPICT picture{MM_ANISOTROPIC, 0, 0, nullptr};
    bool placeable = bytes.size() >= kPlaceableHeaderSize && U32(bytes, 0) == kPlaceableKey;
    if (placeable) {
        // The bounding box in metafile units, `inch` of them to the inch.
        int inch = static_cast<int>(U16(bytes, 14));
        if (inch == 0) return Refuse(error, "メタファイルのヘッダーに単位がありません。");
        int dpi = ScreenDpi();
        // A box 1440 units wide at 1440 to the inch is 96 pixels at 96 DPI, and 2540 in the 0.01
        // mm units of the METAFILEPICT extents.
        width = MulDiv(S16(bytes, 10) - S16(bytes, 6), dpi, inch);
        height = MulDiv(S16(bytes, 12) - S16(bytes, 8), dpi, inch);
        picture.xExt = MulDiv(width, 2540, dpi);
        picture.yExt = MulDiv(height, 2540, dpi);
        // SetWinMetaFileBits takes the metafile proper, without the placeable header.
        bytes.remove_prefix(kPlaceableHeaderSize);
        if (width <= 0 || height <= 0) return Refuse(error, "メタファイルの描く範囲が空です。");
    }
    if (bytes.size() < 18) return Refuse(error, "メタファイルではありません。");
    // Without a placeable header there is no size to pass on: width and height stay 0, which makes
    // RenderEnhanced work them out from the converted file's header.
    HENHMETAFILE converted =
        SetWinMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data()), nullptr,
                           placeable ? &picture : nullptr);
    return RenderEnhanced(converted, width, height, error);
}

}  // namespace

std::optional<Bitmap> Win32GdiPictureRenderer::Render(GdiPictureKind kind,
                                                      std::string_view bytes,
                                                      std::string* errorUtf8) {
    switch (kind) {
        case GdiPictureKind::Icon:
            return RenderIcon(bytes, errorUtf8);
        case GdiPictureKind::Metafile:
            return RenderMetafile(bytes, errorUtf8);
        case GdiPictureKind::EnhancedMetafile:
            if (bytes.size() < sizeof(ENHMETAHEADER)) return Refuse(errorUtf8, "メタファイルではありません。");
            if (!EnhancedRecordsSound(bytes)) return Refuse(errorUtf8, "メタファイルのレコードが壊れています。");
            return RenderEnhanced(
                SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.data())), 0, 0,
                errorUtf8);
    }
    return Refuse(errorUtf8, "知らない種類の画像です。");
}

}  // namespace vek::win32
