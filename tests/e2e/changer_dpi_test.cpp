#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screen_dpi.h"
#include "e2e/driver/screenshot.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return SIZE{client.right, client.bottom};
}

// At 144 DPI the splash and the main window come out half as large again, in proportion: their
// pictures, buttons and text grow with them. Screenshots are kept to look at beside the 96-DPI ones.
TEST(ChangerDpi, SplashAndMainWindowScaleAt144Dpi) {
    std::wstring folder = MakeProgramFolder(L"DPI");
    std::string picture = Narrow(folder) + "\\A.BMP";
    WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(320, 200)));
    WriteFileBytes(Narrow(folder) + "\\BMP_List.DAT", picture + "0\r\n");
    WriteDesktopValue("WallPaper", picture);
    WriteDesktopValue("TileWallPaper", "0");
    ScreenDpi dpi(144);

    Program changer(folder, L"Vek_Chan.exe");  // a plain start, with the splash
    HWND splash = WaitForWindow(L"TSPWNDW", changer.Id());
    ASSERT_NE(splash, nullptr);
    SIZE splashSize = ClientSize(splash);
    EXPECT_EQ(splashSize.cx, 378);  // 252 x 153 at 96 DPI
    EXPECT_EQ(splashSize.cy, 230);
    Sleep(1000);  // mid-animation
    SaveScreenshot("changer_splash_144dpi");

    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    SIZE mainSize = ClientSize(main);
    EXPECT_EQ(mainSize.cx, 209);  // 139 x 41 at 96 DPI
    EXPECT_EQ(mainSize.cy, 62);
    SIZE candidates = ClientSize(FindChild(main, L"候補"));
    EXPECT_EQ(candidates.cx, 68);  // 45 x 42
    EXPECT_EQ(candidates.cy, 63);
    SaveScreenshot("changer_main_window_144dpi");
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

// Composition works in physical pixels whatever the DPI: a stretched picture fills the 800 x 600
// screen exactly.
TEST(ChangerDpi, CompositionAt144DpiFillsTheScreensPixels) {
    std::string folder = Narrow(MakeProgramFolder(L"DPIQUICK")) + "\\";
    RemoveIni();
    WriteFileBytes(folder + "ONE.JPG", test::EncodeJpeg(test::FlatPicture(64, 48, {200, 40, 40})));
    WriteFileBytes(folder + "BMP_List.DAT", folder + "ONE.JPG2\r\n");
    WriteDesktopValue("WallPaper", folder + "ONE.JPG");
    ScreenDpi dpi(144);
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
    EXPECT_EQ(changer.WaitForExit(), 0u);
    auto bitmap = ReadBmpFile(folder + "VEKTEMP.BMP");
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, 800);
    EXPECT_EQ(bitmap->height, 600);
    // The empty desktop of a fresh prefix again, for the tests after this one.
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
    DeleteDesktopValue("TileWallPaper");
    DeleteDesktopValue("WallPaperStyle");
}

}  // namespace
}  // namespace vek::e2e
