// The changer on a desktop of two monitors of 1024 x 768 side by side, the primary on the left (the
// rig "two-monitors", without a virtual desktop). Wine shows the wallpaper centred whatever the style,
// so the composed bitmap and the desktop's values are checked, not the screen.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr char kMain[] = "\x90\xDD\x92\xE8";

// A picture of four flat quarters, so that a stretch keeps each quarter's colour at its centre.
Bitmap Quarters(const Rgb (&colours)[4]) {
    Bitmap picture(16, 16, Bitmap::Format::Rgb24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            Rgb c = colours[(y / 8) * 2 + x / 8];
            uint8_t* p = picture.Row(y) + x * 3;
            p[0] = c.b, p[1] = c.g, p[2] = c.r;
        }
    return picture;
}

const Rgb kA[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
const Rgb kB[4] = {{0, 255, 255}, {255, 0, 255}, {255, 255, 255}, {128, 64, 0}};

// The quarters' centres of a picture stretched over the rectangle at (left, 0), width x 768, show it.
void ExpectQuartersIn(const BmpImage& image, int left, int width, const Rgb (&colours)[4]) {
    for (int q = 0; q < 4; ++q) {
        int x = left + width / 4 + (q % 2) * width / 2, y = 192 + (q / 2) * 384;
        Colour c = image.At(x, y);
        EXPECT_EQ((Rgb{c.r, c.g, c.b}), colours[q]) << "quarter " << q << " at " << x << "," << y;
    }
}

class TwoMonitorsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2) << "the two-monitor rig";
        folder_ = Narrow(MakeProgramFolder(L"TWOMONITORS")) + "\\";
        WriteFileBytes(folder_ + "A.BMP", EncodeBmp(Quarters(kA)));
        WriteFileBytes(folder_ + "B.BMP", EncodeBmp(Quarters(kB)));
        WriteFileBytes(folder_ + "BMP_List.DAT", folder_ + "A.BMP2\r\n" + folder_ + "B.BMP2\r\n");
    }
    // "/q" from a desktop showing B: the change steps on to A, which becomes the current entry.
    std::optional<BmpImage> QuickChange(const char* choice) {
        RemoveIni();
        if (choice) WriteIni("VekChanger", "Monitors", choice);
        WriteDesktopValue("WallPaper", folder_ + "B.BMP");
        Program changer(Widen(folder_.substr(0, folder_.size() - 1)), L"Vek_Chan.exe", L"/q");
        EXPECT_EQ(changer.WaitForExit(), 0u);
        return ReadBmpFile(folder_ + "VEKTEMP.BMP");
    }
    std::string folder_;
};

TEST_F(TwoMonitorsTest, QuickChangeComposesEachChoiceForBothMonitorsOnTwoMonitors) {
    struct Case {
        const char* choice;  // the stored number; none: the default
        const Rgb (*secondary)[4];
    };
    for (const Case& c : {Case{nullptr, &kB}, Case{"0", &kB}, Case{"1", &kA}}) {
        SCOPED_TRACE(c.choice ? c.choice : "default");
        std::optional<BmpImage> image = QuickChange(c.choice);
        ASSERT_TRUE(image.has_value());
        ASSERT_EQ(image->width, 2048);
        ASSERT_EQ(image->height, 768);
        ExpectQuartersIn(*image, 0, 1024, kA);
        ExpectQuartersIn(*image, 1024, 1024, *c.secondary);
        EXPECT_EQ(ReadDesktopValue("WallPaper").value_or("?"), folder_ + "VEKTEMP.BMP");
        EXPECT_EQ(ReadDesktopValue("TileWallPaper").value_or("?"), "1");
        EXPECT_EQ(ReadDesktopValue("WallPaperStyle").value_or("?"), "0");
        EXPECT_EQ(ReadIni(kMain, "JPEGGIF").value_or("?"), folder_ + "A.BMP") << "the primary's entry is current";
    }
    std::optional<BmpImage> across = QuickChange("2");
    ASSERT_TRUE(across.has_value());
    ASSERT_EQ(across->width, 2048);
    ExpectQuartersIn(*across, 0, 2048, kA);
}

// The system tells every window of a change of the display, often several times in a row: the changer
// composes its wallpaper again once they have settled. (Under Wine 8 the monitors that xrandr sets
// stay as they were for programs that run, so the test sends the messages itself.)
TEST_F(TwoMonitorsTest, ADisplayChangeWhileTheChangerRunsComposesTheWallpaperAgainOnTwoMonitors) {
    RemoveIni();
    WriteDesktopValue("WallPaper", folder_ + "B.BMP");
    Program changer(Widen(folder_.substr(0, folder_.size() - 1)), L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    const std::string composed = folder_ + "VEKTEMP.BMP";
    Click(FindChild(main, L"次"));
    ASSERT_TRUE(WaitUntil([&] { return ReadBmpFile(composed).has_value(); }));

    ASSERT_TRUE(DeleteFileA(composed.c_str()));
    for (int i = 0; i < 3; ++i)
        SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, 24, MAKELPARAM(2048, 768), SMTO_NORMAL, 5000, nullptr);
    std::optional<BmpImage> image;
    EXPECT_TRUE(WaitUntil([&] { return (image = ReadBmpFile(composed)).has_value(); }, 10s));
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 2048);
    ExpectQuartersIn(*image, 0, 1024, kA);
    ExpectQuartersIn(*image, 1024, 1024, kB);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

// With "壁紙の変更を保存しない" the close puts back the wallpaper found at start: the changer's own
// bitmap of both monitors, composed again with B, the start picture, on the primary and A, which
// follows it, on the other.
TEST_F(TwoMonitorsTest, ACloseThatKeepsNoChangePutsBackTheStartPictureOfBothMonitorsOnTwoMonitors) {
    RemoveIni();
    WriteIni(kMain, "NoRecord", "1");
    WriteIni(kMain, "JPEGGIF", folder_ + "B.BMP");
    WriteIni(kMain, "LastWPS", "2");
    const std::string composed = folder_ + "VEKTEMP.BMP";
    WriteFileBytes(composed, EncodeBmp(test::FlatPicture(2048, 768, {0, 0, 0})));
    WriteDesktopValue("WallPaper", composed);
    Program changer(Widen(folder_.substr(0, folder_.size() - 1)), L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    Click(FindChild(main, L"次"));
    std::optional<BmpImage> changed;
    ASSERT_TRUE(WaitUntil([&] {
        changed = ReadBmpFile(composed);
        return changed && changed->width == 2048 && changed->At(256, 192) == Colour{255, 0, 0};
    })) << "the change shows A on the primary";

    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    std::optional<BmpImage> image = ReadBmpFile(composed);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 2048);
    ASSERT_EQ(image->height, 768);
    ExpectQuartersIn(*image, 0, 1024, kB);
    ExpectQuartersIn(*image, 1024, 1024, kA);
    EXPECT_EQ(ReadDesktopValue("WallPaper").value_or("?"), composed);
    EXPECT_EQ(ReadDesktopValue("TileWallPaper").value_or("?"), "1");
    EXPECT_EQ(ReadDesktopValue("WallPaperStyle").value_or("?"), "0");
    EXPECT_EQ(ReadIni(kMain, "LastWPS").value_or("?"), "2") << "nothing of the change is recorded";
}

}  // namespace
}  // namespace vek::e2e

namespace vek::e2e {
namespace {

// The saver covers both monitors with one window, shows a slide on each and ends on one key.
TEST_F(SaverTest, ShowsASlideOnEachMonitorAndEndsOnOneKeyOnTwoMonitors) {
    ASSERT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    const std::string base = Narrow(folder_) + "\\";
    WriteFileBytes(base + "A.BMP", EncodeBmp(test::FlatPicture(64, 48, {255, 0, 0})));
    WriteFileBytes(base + "B.BMP", EncodeBmp(test::FlatPicture(64, 48, {0, 0, 255})));
    WriteFileBytes(base + "BMP_List.DAT", base + "A.BMP2\r\n" + base + "B.BMP2\r\n");
    WriteIni("\x90\xDD\x92\xE8", "SS_C_TM", "60");
    WriteDesktopValue("WallPaper", base + "B.BMP");  // the show starts after B: at A
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    RECT covered{};
    GetWindowRect(window, &covered);
    EXPECT_EQ(covered.left, 0);
    EXPECT_EQ(covered.right, 2048);
    EXPECT_EQ(covered.bottom, 768);
    BmpImage screen;
    EXPECT_TRUE(WaitUntil(
        [&] {
            screen = CaptureScreen();
            return screen.width == 2048 && screen.At(512, 384) == Colour{255, 0, 0} &&
                   screen.At(1536, 384) == Colour{0, 0, 255};
        },
        10s))
        << "red on the primary, blue on the other";
    SaveScreenshot("saver_two_monitors");
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
    DeleteDesktopValue("WallPaper");
}

}  // namespace
}  // namespace vek::e2e
