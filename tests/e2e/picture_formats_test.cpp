// Pictures as people have them: a PNG the system's codecs read, a WebP an installed plug-in of a name
// outside the loader's table reads, and a phone photo turned by its EXIF tag, each made the wallpaper
// by the real changer's one-shot change and checked in VEKTEMP.BMP.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

const std::string kSettings = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS

bool Near(Colour a, Colour b) {
    return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
}

TEST(PictureFormats, TheOneShotChangeShowsAPngAWebpOfAPluginAndATurnedPhotoStretched) {
    const std::string build = Narrow(BuildFolder()) + "\\";
    const std::string pictures = ReadFileBytes(build + "codec_pictures\\palette.png");
    ASSERT_FALSE(pictures.empty());
    const Colour red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        const char* name;
        std::string bytes;
        bool plugin;
        Colour quarters[4];
    } cases[] = {
        {"SCREEN.PNG", pictures, false, {red, green, blue, white}},
        {"WEB.WEBP", pictures, true, {red, green, blue, white}},
        {"PHONE.JPG", test::QuarterPhoto(6), false, {blue, red, white, green}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = Narrow(MakeProgramFolder(L"FORMATS")) + "\\";
        RemoveIni();
        WriteFileBytes(folder + c.name, c.bytes);
        WriteFileBytes(folder + "BMP_List.DAT", folder + c.name + "2\r\n");
        if (c.plugin) {
            WriteFileBytes(folder + "ifwebp.spi", ReadFileBytes(build + "plugins\\ifwebp.spi"));
            WriteFileBytes(folder + "SPI.DAT", folder + "ifwebp.spi\r\n");
        }
        WriteDesktopValue("WallPaper", folder + c.name);
        WriteDesktopValue("TileWallPaper", "0");
        Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
        const auto box = WaitForMessageBox(changer.Id(), std::chrono::seconds(3));
        EXPECT_FALSE(box) << Narrow(box ? box->text : L"");
        if (box) PressButton(box->window, IDOK);
        EXPECT_EQ(changer.WaitForExit(), 0u);
        EXPECT_EQ(ReadIni(kSettings, "JPEGGIF"), folder + c.name);
        std::optional<BmpImage> wallpaper = ReadBmpFile(folder + "VEKTEMP.BMP");
        ASSERT_TRUE(wallpaper);
        ASSERT_EQ(wallpaper->width, 800);
        for (int q = 0; q < 4; ++q) {
            const Colour seen = wallpaper->At(200 + (q % 2) * 400, 150 + (q / 2) * 300);
            EXPECT_TRUE(Near(seen, c.quarters[q]))
                << "quarter " << q << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
        }
    }
    SaveScreenshot("picture_formats_turned_photo");
}

}  // namespace
}  // namespace vek::e2e
