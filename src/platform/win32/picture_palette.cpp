/*
 * Builds a GDI palette from a picture's colours and keeps one selected in a device context while
 * drawing. The handle from ScreenPaletteFor must outlive the RealizedPalette that uses it.
 */
#include "platform/win32/picture_palette.h"

#include <algorithm>
#include <vector>

namespace vek::win32 {

UniqueHpalette CreatePicturePalette(const Bitmap& picture) {
    const auto& colours = picture.Palette();
    if (colours.empty()) return UniqueHpalette();
    // A table of 300 colours is cut to its first 256.
    const size_t count = std::min<size_t>(colours.size(), 256);
    // LOGPALETTE ends in a one-entry array; the storage holds them all.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    for (size_t i = 0; i < count; ++i) {
        palette->palPalEntry[i] = PALETTEENTRY{colours[i].r, colours[i].g, colours[i].b, 0};
    }
    return UniqueHpalette(CreatePalette(palette));
}

UniqueHpalette ScreenPaletteFor(HDC dc, const Bitmap& picture) {
    if (!(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE)) return UniqueHpalette();
    return picture.Palette().empty() ? UniqueHpalette(CreateHalftonePalette(dc)) : CreatePicturePalette(picture);
}

RealizedPalette::RealizedPalette(HDC dc, HPALETTE palette) : dc_(dc) {
    if (!palette) return;
    previous_ = SelectPalette(dc_, palette, FALSE);
    RealizePalette(dc_);
}

RealizedPalette::~RealizedPalette() {
    // Selecting the old palette back lets the owner delete ours afterwards. previous_ is null when
    // no palette was given or the selection failed.
    if (previous_) SelectPalette(dc_, previous_, FALSE);
}

}  // namespace vek::win32
