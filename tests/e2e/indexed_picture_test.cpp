// Pictures with a palette of their own, as the wallpaper and in the slide show, and the slide show on a
// display of 256 colours with a palette (the tests named so run in a rig of their own whose screen has 8
// bits per pixel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "support/bmp_builder.h"

namespace vek::e2e {
namespace {

bool PaletteScreen() {
    HDC screen = GetDC(nullptr);
    bool palette = (GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE) != 0;
    ReleaseDC(nullptr, screen);
    return palette;
}

const Rgb kDarkestOrange{130, 60, 20};

// 64 x 64 pixels in 64 shades of orange from kDarkestOrange on, none of them a colour the system keeps
// for itself, nor black, nor the desktop's.
std::string IndexedBmp() {
    test::DibSpec dib;
    dib.width = dib.height = 64;
    dib.bitCount = 8;
    dib.coloursUsed = 64;
    std::vector<uint32_t> pixels;
    for (int i = 0; i < 64; ++i) {
        dib.palette.push_back(Rgb{static_cast<uint8_t>(kDarkestOrange.r + 2 * i),
                                  static_cast<uint8_t>(kDarkestOrange.g + i), kDarkestOrange.b});
        for (int x = 0; x < 64; ++x) pixels.push_back(static_cast<uint32_t>(x));
    }
    dib.pixels = test::PackRows(8, 64, pixels, false);
    return test::MakeBmp(dib);
}

// 64 x 64 pixels of full colour: a gradient from teal to violet.
std::string FullColourBmp() {
    test::DibSpec dib;
    dib.width = dib.height = 64;
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(static_cast<uint32_t>((40 + 2 * x) << 16 | (150 - y) << 8 | 170));
    dib.pixels = test::PackRows(24, 64, pixels, false);
    return test::MakeBmp(dib);
}

// An old bitmap of 256 colours as the wallpaper in a corner: the desktop's colour around it stays the
// desktop's, though the picture's palette does not hold it.
TEST(IndexedWallpaper, TheDesktopsColourAroundIsKept) {
    std::string folder = Narrow(MakeProgramFolder(L"INDEXED")) + "\\";
    RemoveIni();
    WriteFileBytes(folder + "INDEXED.BMP", IndexedBmp());
    WriteFileBytes(folder + "BMP_List.DAT", folder + "FIRST.BMP0\r\n" + folder + "INDEXED.BMP5\r\n");
    WriteDesktopValue("WallPaper", folder + "FIRST.BMP");
    WriteDesktopValue("TileWallPaper", "0");
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
    EXPECT_EQ(changer.WaitForExit(), 0u);
    auto bitmap = ReadBmpFile(folder + "VEKTEMP.BMP");
    ASSERT_TRUE(bitmap.has_value());
    COLORREF desktop = GetSysColor(COLOR_BACKGROUND);
    EXPECT_EQ(bitmap->At(0, 599), (Colour{GetRValue(desktop), GetGValue(desktop), GetBValue(desktop)}));
    EXPECT_EQ(bitmap->At(736, 0), (Colour{kDarkestOrange.r, kDarkestOrange.g, kDarkestOrange.b}));
    SaveScreenshot("indexed_wallpaper");
    // The empty desktop of a fresh prefix again, for the tests after this one.
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    DeleteDesktopValue("TileWallPaper");
    DeleteDesktopValue("WallPaperStyle");
}

using SaverOnAPaletteScreen = SaverTest;

// Each slide comes in its own colours: its picture's palette, or a halftone one for a picture of full
// colour, realised by the window in front, which every top-level window hears of. Drawn without one,
// every slide fell to the system's twenty colours.
TEST_F(SaverOnAPaletteScreen, EachSlidesColoursAreRealisedByTheWindowInFront) {
    ASSERT_TRUE(PaletteScreen()) << "this test needs the rig whose screen has a palette";
    std::string base = Narrow(folder_) + "\\";
    WriteFileBytes(base + "INDEXED.BMP", IndexedBmp());
    WriteFileBytes(base + "FULL.BMP", FullColourBmp());
    WriteFileBytes(base + "BMP_List.DAT", base + "INDEXED.BMP0\r\n" + base + "FULL.BMP2\r\n");
    WriteIni("\x90\xDD\x92\xE8", "SS_C_TM", "1");

    PreviewHost watcher;
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    watcher.CountPaletteChangesBy(window);
    // The full-colour picture first (the list starts after the wallpaper's entry), then the indexed one.
    EXPECT_TRUE(WaitUntil([&] { return watcher.PaletteChanges() >= 2; }, 10s))
        << "palette changes by the saver: " << watcher.PaletteChanges();
    // The indexed picture, centred, stands on black, though its palette has none; the full-colour one
    // is stretched over the whole screen.
    EXPECT_TRUE(WaitUntil(
        [] {
            BmpImage screen = CaptureScreen();
            return screen.At(0, 0) == Colour{} && !(screen.At(400, 300) == Colour{});
        },
        5s));
    SaveScreenshot("saver_palette_screen");
    PressKey(VK_SPACE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
