// The slide show as the user sees it on the 800 x 600 desktop: the order after the wallpaper's entry,
// each display mode on black, missing files skipped, and nothing written to the program folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// A 24-bit bitmap file of one colour; the top-left pixel white when `markCorner`.
std::string FlatBmp(int width, int height, Colour colour, bool markCorner = false) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    std::string bytes = "BM";
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&](uint16_t v) { bytes += {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    put32(54 + stride * height), put32(0), put32(54), put32(40), put32(width), put32(-height);  // top-down rows
    put16(1), put16(24), put32(0), put32(stride * height), put32(2835), put32(2835), put32(0), put32(0);
    std::string row(stride, '\0');
    for (int x = 0; x < width; ++x) row[x * 3] = colour.b, row[x * 3 + 1] = colour.g, row[x * 3 + 2] = colour.r;
    for (int y = 0; y < height; ++y) {
        std::string line = row;
        if (markCorner && y == 0) line[0] = line[1] = line[2] = static_cast<char>(0xFF);
        bytes += line;
    }
    return bytes;
}

const Colour kBlack{}, kRed{220, 30, 30}, kGreen{30, 200, 60}, kBlue{40, 60, 230}, kYellow{240, 220, 20};
const Colour kWhite{255, 255, 255};

struct Slide {
    const char* name;
    std::function<bool(const BmpImage&)> shows;
};

bool Black(const BmpImage& s, int x, int y) {
    return s.At(x, y) == kBlack;
}

const std::vector<Slide>& Slides() {
    static const std::vector<Slide> slides{
        {"A centred",
         [](const BmpImage& s) {
             return s.At(300, 250) == kRed && s.At(499, 349) == kRed && Black(s, 299, 250) && Black(s, 500, 349);
         }},
        {"B tiled",
         [](const BmpImage& s) {
             for (int y = 0; y < 600; y += 100)
                 for (int x = 0; x < 800; x += 100)
                     if (!(s.At(x, y) == kWhite) || !(s.At(x + 50, y + 50) == kGreen)) return false;
             return true;
         }},
        {"C fitted",
         [](const BmpImage& s) {
             return Black(s, 400, 99) && s.At(0, 100) == kBlue && s.At(799, 499) == kBlue && Black(s, 400, 500);
         }},
        {"E bottom right",
         [](const BmpImage& s) {
             return s.At(600, 500) == kYellow && s.At(799, 599) == kYellow && Black(s, 599, 500) && Black(s, 600, 499);
         }},
        {"F mode 9", [](const BmpImage& s) { return Black(s, 400, 300) && Black(s, 0, 0) && Black(s, 799, 599); }},
    };
    return slides;
}

class SaverSlideShow : public SaverTest {
protected:
    void SetUp() override {
        SaverTest::SetUp();
        base_ = Narrow(folder_) + "\\";
        WriteIni("\x90\xDD\x92\xE8", "SS_C_TM", "1");
    }
    // A list of `first`, then A, a red picture that is also the wallpaper's entry, so the show tries
    // `first` at once and A after it.
    void ListFirstThenRed(const std::string& first) {
        WriteFileBytes(base_ + "A.BMP", FlatBmp(200, 100, kRed));
        WriteFileBytes(base_ + "BMP_List.DAT", base_ + first + "0\r\n" + base_ + "A.BMP0\r\n");
        WriteDesktopValue("WallPaper", base_ + "A.BMP");
    }
    // Once A shows, a key ends the show.
    void EndOnceRedShows(Program& saver) {
        EXPECT_TRUE(WaitUntil([] { return CaptureScreen().At(400, 300) == kRed; }, 5s));
        PressKey('X');
        EXPECT_EQ(saver.WaitForExit(), 0u);
        DeleteDesktopValue("WallPaper");
    }
    std::string base_;
};

TEST_F(SaverSlideShow, ShowsEachModeInOrderAfterTheWallpapersEntryAndWritesNothing) {
    WriteFileBytes(base_ + "A.BMP", FlatBmp(200, 100, kRed));
    WriteFileBytes(base_ + "B.BMP", FlatBmp(100, 100, kGreen, true));
    WriteFileBytes(base_ + "C.BMP", FlatBmp(1000, 500, kBlue));
    WriteFileBytes(base_ + "E.BMP", FlatBmp(200, 100, kYellow));
    WriteFileBytes(base_ + "F.BMP", FlatBmp(50, 50, kRed));
    WriteFileBytes(base_ + "BMP_List.DAT", base_ + "A.BMP0\r\n" + base_ + "B.BMP1\r\n" + base_ + "C.BMP3\r\n" + base_ +
                                               "E.BMP7\r\n" + base_ + "GONE.BMP0\r\n" + base_ + "F.BMP9\r\n");
    WriteDesktopValue("WallPaper", base_ + "E.BMP");
    // The changer's composed wallpaper, beside the saver: the show must leave it alone.
    const std::string wallpaper = FlatBmp(8, 8, kGreen);
    WriteFileBytes(base_ + "VEKTEMP.BMP", wallpaper);

    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    // After entry 3 (E): F, then A, B, C, E, skipping the missing entry, and F again.
    const int order[] = {4, 0, 1, 2, 3, 4, 0};
    int previous = -1;
    for (int index : order) {
        const Slide& slide = Slides()[index];
        SCOPED_TRACE(slide.name);
        BmpImage screen;
        // The slide after the previous one, with nothing in between.
        ASSERT_TRUE(WaitUntil(
            [&] {
                screen = CaptureScreen();
                return previous < 0 || !Slides()[previous].shows(screen);
            },
            5s));
        EXPECT_TRUE(slide.shows(screen) || (WaitUntil([&] { return slide.shows(screen = CaptureScreen()); }, 500ms)));
        if (previous >= 0 && index != 4) SaveScreenshot(std::string("saver_slide_") + slide.name[0]);
        previous = index;
    }
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
    EXPECT_EQ(ReadFileBytes(base_ + "VEKTEMP.BMP"), wallpaper);
    DeleteDesktopValue("WallPaper");
}

TEST_F(SaverSlideShow, ShowsAPhotoTheRightWayUpAndAPngOfTheSystemsCodecs) {
    // The photo is stored 32 x 16 and turned a quarter clockwise (blue, red / white, green); fitted,
    // it stands 300 x 600 in the middle. The PNG (red, green / blue, white) is stretched.
    WriteFileBytes(base_ + "PHONE.JPG", test::QuarterPhoto(6));
    WriteFileBytes(base_ + "SCREEN.PNG", ReadFileBytes(Narrow(BuildFolder()) + "\\codec_pictures\\palette.png"));
    WriteFileBytes(base_ + "A.BMP", FlatBmp(200, 100, kRed));
    WriteFileBytes(base_ + "BMP_List.DAT", base_ + "PHONE.JPG3\r\n" + base_ + "SCREEN.PNG2\r\n" + base_ + "A.BMP0\r\n");
    WriteDesktopValue("WallPaper", base_ + "A.BMP");
    auto alike = [](Colour a, Colour b) {
        return std::abs(a.r - b.r) < 40 && std::abs(a.g - b.g) < 40 && std::abs(a.b - b.b) < 40;
    };
    const Colour blue{0, 0, 255}, red{255, 0, 0}, green{0, 255, 0};
    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    BmpImage screen;
    ASSERT_TRUE(WaitUntil(
        [&] {
            screen = CaptureScreen();
            return alike(screen.At(325, 150), blue);
        },
        5s));
    EXPECT_TRUE(alike(screen.At(475, 150), red));
    EXPECT_TRUE(alike(screen.At(325, 450), kWhite));
    EXPECT_TRUE(alike(screen.At(475, 450), green));
    EXPECT_EQ(screen.At(240, 300), kBlack);
    EXPECT_EQ(screen.At(560, 300), kBlack);
    SaveScreenshot("saver_slide_turned_photo");
    ASSERT_TRUE(WaitUntil([&] { return alike((screen = CaptureScreen()).At(100, 100), red); }, 5s));
    EXPECT_TRUE(alike(screen.At(700, 100), green));
    EXPECT_TRUE(alike(screen.At(100, 500), blue));
    EXPECT_TRUE(alike(screen.At(700, 500), kWhite));
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
    DeleteDesktopValue("WallPaper");
}

TEST_F(SaverSlideShow, AListWithNoPictureStaysBlackAndStillEndsOnAKey) {
    for (const std::string& list : {std::string(), base_ + "GONE1.BMP0\r\n" + base_ + "GONE2.BMP1\r\n"}) {
        WriteFileBytes(base_ + "BMP_List.DAT", list);
        Program saver(folder_, kSaverExe, L"/s");
        ASSERT_NE(StartFullScreen(saver), nullptr);
        EXPECT_FALSE(saver.WaitForExit(2500ms).has_value());
        BmpImage screen = CaptureScreen();
        EXPECT_TRUE(Black(screen, 400, 300) && Black(screen, 0, 0));
        PressKey('X');
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
}

// The message boxes of the process that are open now.
size_t OpenBoxes(DWORD processId) {
    size_t open = 0;
    for (HWND dialog : FindWindows(L"#32770", processId)) open += IsWindowVisible(dialog) ? 1 : 0;
    return open;
}

TEST_F(SaverSlideShow, AnUnreadablePictureIsToldOnceAndPassedOver) {
    WriteFileBytes(base_ + "BROKEN.BMP", "this is no bitmap");
    ListFirstThenRed("BROKEN.BMP");
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    auto box = WaitForMessageBox(saver.Id());
    ASSERT_TRUE(box.has_value());
    EXPECT_NE(box->text.find(L"BROKEN.BMP"), std::wstring::npos) << Narrow(box->text);
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), window);
    // Ticks go on while it is open, one a second: no box over the box.
    EXPECT_FALSE(WaitUntil([&] { return OpenBoxes(saver.Id()) > 1; }, 2500ms));
    PressButton(box->window, IDOK);
    // The next slides are A again and again; the broken picture is neither tried nor told again.
    EXPECT_TRUE(WaitUntil([] { return CaptureScreen().At(400, 300) == kRed; }, 5s));
    EXPECT_FALSE(WaitUntil([&] { return OpenBoxes(saver.Id()) > 0; }, 3s));
    EndOnceRedShows(saver);
}

// A plug-in of another maker that faults as it reads a picture: the saver says so and goes on.
TEST_F(SaverSlideShow, APluginThatFaultsIsToldAndThePictureIsPassedOver) {
    WriteFileBytes(base_ + "ifgif.spi", ReadFileBytes(Narrow(BuildFolder()) + "\\plugins\\ifgif.spi"));
    WriteFileBytes(base_ + "ifgif.ctl", "crash=1\n");
    WriteFileBytes(base_ + "FAULT.GIF", "GIF89a");
    ListFirstThenRed("FAULT.GIF");
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    auto box = WaitForMessageBox(saver.Id());
    ASSERT_TRUE(box.has_value()) << "exit code " << saver.WaitForExit(0ms).value_or(0);
    EXPECT_EQ(box->text, L"その他のエラー [" + Widen(base_ + "FAULT.GIF") + L"]");
    SaveScreenshot("saver_plugin_fault");
    PressButton(box->window, IDOK);
    EndOnceRedShows(saver);
}

TEST_F(SaverSlideShow, TodaysWeekdayListWinsWhenWeekdayListsAreOn) {
    WriteIni("\x90\xDD\x92\xE8", "UseWeekList", "1");
    WriteFileBytes(base_ + "A.BMP", FlatBmp(200, 100, kRed));
    WriteFileBytes(base_ + "E.BMP", FlatBmp(200, 100, kYellow));
    WriteFileBytes(base_ + "BMP_List.DAT", base_ + "A.BMP4\r\n");
    const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    WriteFileBytes(base_ + days[now.wDayOfWeek] + "_List.Dat", base_ + "E.BMP4\r\n");
    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    EXPECT_TRUE(WaitUntil([] { return CaptureScreen().At(10, 10) == kYellow; }, 5s));
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
