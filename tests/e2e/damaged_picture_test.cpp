#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// A damaged JPEG as the next candidate: the quick change reports it or shows what could be read,
// and the changer goes on to save and end normally instead of crashing.
TEST(DamagedPicture, QuickChangeToADamagedJpegNeverCrashesTheChanger) {
    const std::string good = test::EncodeJpeg(test::CoordinatePicture(320, 240));
    std::string huge = good;
    size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    huge[sof + 5] = huge[sof + 7] = '\xFF';  // 65500 x 65500
    huge[sof + 6] = huge[sof + 8] = '\xDC';
    std::string garbage = good.substr(0, 700);
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) & 0xFF);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut in the middle", good.substr(0, good.size() / 2)},
        {"garbage after the header", garbage},
        {"a header claiming 65500 x 65500", huge},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = Narrow(MakeProgramFolder(L"DAMAGED")) + "\\";
        RemoveIni();
        WriteFileBytes(folder + "GOOD.JPG", good);
        WriteFileBytes(folder + "BAD.JPG", c.bytes);
        WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + folder + "BAD.JPG2\r\n");
        WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
        WriteDesktopValue("TileWallPaper", "0");
        Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
        std::optional<DWORD> exitCode;
        // Answer whatever the change says until the process ends by itself.
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (auto box = WaitForMessageBox(changer.Id(), 200ms)) PressButton(box->window, IDOK);
                exitCode = changer.WaitForExit(0ms);
                return exitCode.has_value();
            },
            60s));
        EXPECT_EQ(*exitCode, 0u);
    }
}

// A candidate whose name is a device (the serial port COM1 would block its read for ever) is refused
// with a message that says why, and the quick change still ends by itself.
TEST(DamagedPicture, DeviceNamesAreRefusedWithAMessageAndNeverOpened) {
    const std::string good = test::EncodeJpeg(test::CoordinatePicture(32, 24));
    for (const char* device : {"COM1.JPG", "nul.bmp", "CON.GIF"}) {
        SCOPED_TRACE(device);
        std::string folder = Narrow(MakeProgramFolder(L"DEVICE")) + "\\";
        RemoveIni();
        WriteFileBytes(folder + "GOOD.JPG", good);
        WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + folder + device + "2\r\n");
        WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
        WriteDesktopValue("TileWallPaper", "0");
        Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
        std::vector<std::wstring> texts;
        std::optional<DWORD> exitCode;
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (auto box = WaitForMessageBox(changer.Id(), 200ms)) {
                    texts.push_back(box->text);
                    PressButton(box->window, IDOK);
                }
                exitCode = changer.WaitForExit(0ms);
                return exitCode.has_value();
            },
            60s))
            << "the changer must not hang on the device";
        EXPECT_EQ(*exitCode, 0u);
        ASSERT_FALSE(texts.empty()) << "the refusal is said";
        EXPECT_NE(texts[0].find(L"デバイスの名前"), std::wstring::npos) << Narrow(texts[0]);
        EXPECT_NE(texts[0].find(Widen(folder + device)), std::wstring::npos) << Narrow(texts[0]);
    }
}

}  // namespace
}  // namespace vek::e2e
