// The saver at 144 DPI: its settings dialog grows in proportion; its slides keep to the screen's pixels.
#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screen_dpi.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "picture/bmp_writer.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

using SaverDpi = SaverTest;

// Runs the saver once with /c and gives the client size of its settings dialog. Each call starts a
// new process and waits for its exit, so two calls can be compared across a change of DPI. The
// checks are EXPECT because ASSERT cannot be used in a function that returns a value.
SIZE SettingsClientSize(const std::wstring& folder, const char* screenshot) {
    Program saver(folder, kSaverExe, L"/c");
    HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    RECT client{};
    GetClientRect(dialog, &client);
    // A null name skips the picture. Otherwise the dialog and its children are painted at once,
    // before the screen is read.
    if (screenshot) {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot(screenshot);
    }
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
    return SIZE{client.right, client.bottom};
}

TEST_F(SaverDpi, TheSettingsDialogGrowsInProportionAndSlidesKeepToTheScreensPixels) {
    // Measured before `dpi` exists; everything after that line, the slide included, runs while it
    // is in scope.
    SIZE at96 = SettingsClientSize(folder_, nullptr);
    ScreenDpi dpi(144);
    SIZE at144 = SettingsClientSize(folder_, "saver_settings_144dpi");
    // The margin is 8 % of the size at 96 DPI: a width of 400 must become 600, give or take 32.
    EXPECT_NEAR(at144.cx, at96.cx * 1.5, at96.cx * 0.08) << at96.cx << " at 96 DPI";
    EXPECT_NEAR(at144.cy, at96.cy * 1.5, at96.cy * 0.08) << at96.cy << " at 96 DPI";

    std::string base = Narrow(folder_) + "\\";
    WriteFileBytes(base + "WIDE.BMP", EncodeBmp(test::FlatPicture(1000, 500, {40, 60, 230})));
    WriteFileBytes(base + "BMP_List.DAT", base + "WIDE.BMP3\r\n");
    WriteIni("\x90\xDD\x92\xE8", "SS_C_TM", "1");
    Program saver(folder_, kSaverExe, L"/s");
    HWND window = StartFullScreen(saver);
    ASSERT_NE(window, nullptr);
    RECT rect{};
    GetWindowRect(window, &rect);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    const Colour blue{40, 60, 230};
    EXPECT_TRUE(WaitUntil(
        [&] {
            BmpImage s = CaptureScreen();
            // 1000 x 500 fitted to a width of 800 is 800 x 400, which leaves (600 - 400) / 2 = 100
            // rows above and below. The picture therefore fills rows 100 to 499, and rows 99 and
            // 500 keep the background.
            return s.At(0, 100) == blue && s.At(799, 499) == blue && s.At(400, 99) == Colour{} &&
                   s.At(400, 500) == Colour{};
        },
        5s));
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
