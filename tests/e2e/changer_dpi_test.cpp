#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// The screen's DPI of the prefix, which programs read as they start; a fresh prefix has none (96).
class ScreenDpi {
public:
    explicit ScreenDpi(DWORD dpi) : old_(Read()) { Write(dpi); }
    ~ScreenDpi() {
        if (old_) {
            Write(*old_);
        } else if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key_) == ERROR_SUCCESS) {
            RegDeleteValueA(key_, "LogPixels");
            RegCloseKey(key_);
        }
    }

private:
    static constexpr char kKey[] = "Control Panel\\Desktop";
    std::optional<DWORD> Read() {
        DWORD value = 0, size = sizeof value;
        if (RegGetValueA(HKEY_CURRENT_USER, kKey, "LogPixels", RRF_RT_REG_DWORD, nullptr, &value, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }
    void Write(DWORD dpi) {
        if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_SET_VALUE, &key_) != ERROR_SUCCESS) return;
        RegSetValueExA(key_, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
        RegCloseKey(key_);
    }
    std::optional<DWORD> old_;
    HKEY key_ = nullptr;
};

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

}  // namespace
}  // namespace vek::e2e
