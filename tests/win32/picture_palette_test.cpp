/*
 * Checks that an indexed picture's colour table becomes a GDI palette entry for entry, that a
 * scoped selection gives the device context its earlier palette back, and that a 24-bit picture
 * yields none.
 */
#include "platform/win32/picture_palette.h"

#include <gtest/gtest.h>

namespace vek::win32 {
namespace {

TEST(PicturePalette, HoldsThePicturesColoursAndComesBackAfterDrawing) {
    Bitmap picture(4, 4, Bitmap::Format::Indexed8);
    for (int i = 0; i < 16; ++i) {
        // Red rises while green falls, so entry 3 is 48, 252, 7: a swapped channel or a shifted
        // entry shows.
        picture.Palette().push_back(Rgb{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i), 7});
    }
    UniqueHpalette palette = CreatePicturePalette(picture);
    ASSERT_TRUE(palette);
    // Twice the room needed, so a count of 16 shows that no entries were added.
    PALETTEENTRY entries[32] = {};
    ASSERT_EQ(GetPaletteEntries(palette.get(), 0, 32, entries), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].peRed, i * 16);
        EXPECT_EQ(entries[i].peGreen, 255 - i);
        EXPECT_EQ(entries[i].peBlue, 7);
        EXPECT_EQ(entries[i].peFlags, 0);
    }

    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_PAL);
    {
        RealizedPalette realized(dc.get(), palette.get());
        EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), palette.get());
    }
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_PAL), before);

    EXPECT_FALSE(CreatePicturePalette(Bitmap(2, 2, Bitmap::Format::Rgb24))) << "a 24-bit picture has none";
}

}  // namespace
}  // namespace vek::win32
