#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/census.h"
#include "e2e/driver/driver.h"
#include "picture/bmp_writer.h"
#include "resources/main_window_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

const std::string kMain = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS
constexpr UINT kChangeTimeoutMs = 30000;
// A change that kept one object would add one for each change; caches of the system may still grow a little.
constexpr int kChanges = 48;
constexpr int kObjectMargin = 8;
// A change that kept the composed screen (800 x 600 x 3 bytes) would add some 70 MB.
constexpr unsigned long long kMemoryMargin = 8ull << 20;

// Hundreds of changes over days: a bitmap in every mode and JPEG pictures, baseline and progressive, each
// composed. What the changer holds after many changes is what it held after the first round.
TEST(LongRun, ChangesOverAndOverHoldNoMoreObjectsOrMemory) {
    std::string folder = Narrow(MakeProgramFolder(L"LONGRUN")) + "\\";
    WriteFileBytes(folder + "A.BMP", EncodeBmp(test::CoordinatePicture(320, 200)));
    WriteFileBytes(folder + "B.JPG", test::EncodeJpeg(test::CoordinatePicture(640, 480)));
    WriteFileBytes(folder + "C.JPG", test::EncodeJpeg(test::CoordinatePicture(500, 300), 90, true));
    std::string list;
    for (char mode = '0'; mode <= '7'; ++mode) list += folder + "A.BMP" + mode + "\r\n";
    for (const char* entry : {"B.JPG2", "C.JPG3", "B.JPG5", "C.JPG0", "B.JPG3", "C.JPG6"})
        list += folder + entry + "\r\n";
    WriteFileBytes(folder + "BMP_List.DAT", list);
    WriteDesktopValue("WallPaper", folder + "C.JPG");
    WriteDesktopValue("TileWallPaper", "0");
    RemoveIni();
    WriteIni(kMain, "S_F_Flag", "4");  // forward, through every entry in turn
    WriteIni(kMain, "Auto_WP", "0");
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    // Answered from the message loop, once the showing has queued the start-up loading.
    ASSERT_NE(FormWindow(changer, L"TMODE"), nullptr);
    HWND next = GetDlgItem(main, IDC_BITBTN4);
    Click(next);  // queued after the start-up loading
    ASSERT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") != folder + "C.JPG"; }, 10s));
    auto change = [&] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(IDC_BITBTN4, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(next), SMTO_NORMAL, kChangeTimeoutMs, &result) != 0;
    };
    for (int i = 1; i < 14; ++i) ASSERT_TRUE(change()) << "a message box?";  // the first round
    std::optional<ObjectCensus> before = TakeCensus(changer.Id());
    ASSERT_TRUE(before);
    for (int i = 0; i < kChanges; ++i) ASSERT_TRUE(change()) << "a message box?";
    std::optional<ObjectCensus> after = TakeCensus(changer.Id());
    ASSERT_TRUE(after);
    SCOPED_TRACE("before: " + before->Text() + "\nafter:  " + after->Text());
    EXPECT_LE(after->gdi, before->gdi + kObjectMargin);
    EXPECT_LE(after->menus, before->menus + kObjectMargin);
    EXPECT_LE(after->icons, before->icons + kObjectMargin);
    EXPECT_LE(after->windows, before->windows + kObjectMargin);
    EXPECT_LE(after->handles, before->handles + kObjectMargin);
    EXPECT_LE(after->privateBytes, before->privateBytes + kMemoryMargin);
    EXPECT_FALSE(WaitForMessageBox(changer.Id(), 0ms).has_value());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    // Nothing of the changes is left beside the composed wallpaper.
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "*.tmp").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << found.cFileName;
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}

}  // namespace
}  // namespace vek::e2e
