/*
 * Runs the Win32 adapters against the live system and compares their answers with direct Win32
 * calls or with values the test has just written. The registry and system-parameter tests change
 * the current user's desktop settings, so they note what was there, delete their own values and
 * put the old settings back at the end. The code page and message box tests expect a Japanese
 * system, with ANSI code page 932 and Japanese button labels. The tests share no objects: each
 * builds the adapters it needs.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "base/ansi_text.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_system_parameters.h"
#include "win32/box_answerer.h"

namespace vek::win32 {
namespace {

// Clean-up only: a key that cannot be opened, or a value that is not there, is passed over without
// a failure.
void DeleteDesktopValue(const char* name) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
        RegDeleteValueA(key, name);
        RegCloseKey(key);
    }
}

TEST(DesktopRegistryOnWindows, StringsAndDwordsOfTheDesktopKey) {
    Win32DesktopRegistry registry;
    EXPECT_EQ(registry.ReadString("VekNoSuchValue"), std::nullopt);
    // The bytes 0x95 0x5C and 0x83 0x5C are two Shift-JIS characters whose second byte equals a
    // backslash, so code that took single bytes for path separators would damage this string.
    ASSERT_TRUE(registry.WriteString("VekTestValue", "C:\\\x95\x5C\\\x83\x5C.BMP"));
    EXPECT_EQ(registry.ReadString("VekTestValue"), "C:\\\x95\x5C\\\x83\x5C.BMP");
    // An empty value must read back as an empty string, while a missing one reads as nullopt. The
    // read uses another letter case because registry value names ignore case.
    ASSERT_TRUE(registry.WriteString("VekTestValue", ""));
    EXPECT_EQ(registry.ReadString("vektestvalue"), "");

    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    DWORD value = 1234;
    // WriteString stores text, so the DWORD is put in with the API itself; ReadString is expected
    // to give it as decimal digits.
    RegSetValueExA(key, "VekTestDword", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    EXPECT_EQ(registry.ReadString("VekTestDword"), "1234");
    DeleteDesktopValue("VekTestValue");
    DeleteDesktopValue("VekTestDword");
}

TEST(SystemParametersOnWindows, ScreenSaverValuesAndTheWallpaperRoundTrip) {
    Win32SystemParameters system;
    Win32DesktopRegistry registry;
    Win32FileSystem files;
    int timeout = system.ScreenSaverTimeout();
    bool active = system.ScreenSaverActive();
    ASSERT_TRUE(system.SetScreenSaverTimeout(420));
    EXPECT_EQ(system.ScreenSaverTimeout(), 420);
    // The opposite of the current state is written, so the change shows whichever way the setting
    // stood.
    ASSERT_TRUE(system.SetScreenSaverActive(!active));
    EXPECT_EQ(system.ScreenSaverActive(), !active);
    system.SetScreenSaverTimeout(timeout);
    system.SetScreenSaverActive(active);

    // A 1x1 24-bit bitmap made here.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                 0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
    std::string path = files.WindowsFolder() + "VEKTEST.BMP";
    // The length is passed because the bytes hold zeros. The picture is 58 bytes: 54 of headers,
    // then one row of 3 colour bytes padded to 4.
    ASSERT_TRUE(files.ReplaceContents(path, std::string(reinterpret_cast<const char*>(bmp), sizeof bmp)));
    std::string before = registry.ReadString("WallPaper").value_or("");
    ASSERT_TRUE(system.SetWallpaper(path, true));
    EXPECT_TRUE(SameFileName(registry.ReadString("WallPaper").value_or(""), path, GetACP()));
    // The earlier wallpaper is set again before the file goes, so the desktop does not keep naming
    // a deleted picture.
    system.SetWallpaper(before, true);
    DeleteFileA(path.c_str());
}

TEST(ClockOnWindows, LocalTimeAndTicks) {
    Win32Clock clock;
    SYSTEMTIME t;
    GetLocalTime(&t);
    LocalTime now = clock.Now();
    // Only the year and the weekday are compared, since the finer fields could move on between the
    // two readings.
    EXPECT_EQ(now.year, t.wYear);
    EXPECT_EQ(now.weekday, t.wDayOfWeek) << "0 is Sunday";

    // The tick count is the system's millisecond count. Under Wine the system reads it from a shared
    // value that the server brings up to date from time to time, later on a busy machine, so an
    // interval timed with it can come out well short: it is checked against the system's readings.
    const DWORD before = GetTickCount();
    const uint32_t tick = clock.TickCount();
    // Unsigned differences from `before` stay right when the 32-bit count wraps: from 0xFFFFFFF0
    // to 0x10 is 32.
    EXPECT_LE(tick - before, GetTickCount() - before) << "read between two of the system's readings";
    const uint32_t start = clock.TickCount();
    bool moved = false;
    // Each poll sleeps for at least a nominal millisecond, so the count gets about two seconds or
    // more to move.
    for (int polls = 0; polls < 2000 && !moved; ++polls, Sleep(1)) moved = clock.TickCount() != start;
    EXPECT_TRUE(moved) << "the tick count moves";

    // The performance counter reads the clock itself: the sleep is measured with it.
    LARGE_INTEGER frequency, asleep, awake;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&asleep);
    clock.Sleep(60);
    QueryPerformanceCounter(&awake);
    // Multiplying before dividing keeps the microseconds in integer arithmetic. The bound lets a
    // 60 ms sleep end up to 1 ms early.
    EXPECT_GE((awake.QuadPart - asleep.QuadPart) * 1000000 / frequency.QuadPart, 59000) << "microseconds asleep";
}

TEST(CodePageOnWindows, ShiftJisInTheRig) {
    Win32CodePage codePage;
    EXPECT_EQ(codePage.Number(), 932u);
    EXPECT_EQ(codePage.AnsiToUtf8("[\x90\xDD\x92\xE8]"), "[設定]");
    EXPECT_EQ(codePage.Utf8ToAnsi("C:\\表\\ソ.BMP"), "C:\\\x95\x5C\\\x83\x5C.BMP");
    EXPECT_EQ(codePage.Utf8ToAnsi("C:\\\xC3\xA9.BMP"), std::nullopt) << "é has no Shift-JIS form";
}

TEST(MessageBoxesOnWindows, YesAndCancelWithAHelpButton) {
    Win32MessageBoxes boxes("Vekチェンジャー");
    // The opener does nothing: the test looks at the Help button's label and never presses it.
    boxes.SetHelpOpener([](HWND, int) {});
    const std::string question = "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。";
    struct Case {
        MessageButtons buttons;
        int helpContext;
        // The id of the button to press, which is not always named like the answer: the first row
        // presses IDOK and expects Yes.
        int press;
        MessageAnswer answer;
        std::vector<std::string> labels;  // OK, Cancel, Yes, No, Help, as present
    } cases[] = {
        {MessageButtons::YesCancel, 30, IDOK, MessageAnswer::Yes, {"はい(&Y)", "キャンセル", "ヘルプ"}},
        {MessageButtons::YesCancel, 0, IDCANCEL, MessageAnswer::Cancel, {"はい(&Y)", "キャンセル"}},
        {MessageButtons::YesNo, 0, IDNO, MessageAnswer::No, {"はい(&Y)", "いいえ(&N)"}},
        {MessageButtons::Ok, 0, IDOK, MessageAnswer::Ok, {"OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        SeenBox seen = ShowAndAnswer(c.press, c.helpContext == 30 ? "yes_cancel_box" : "", [&] {
            // Checked inside the callback, because the answer is what Show returns once the box
            // has been closed.
            EXPECT_EQ(boxes.Show(MessageKind::Information, question, c.buttons, "Vekテスト", c.helpContext), c.answer);
        });
        ASSERT_TRUE(seen.found);
        EXPECT_EQ(seen.caption, "Vekテスト");
        EXPECT_EQ(seen.text, question);
        EXPECT_EQ(seen.labels, c.labels);
    }
}

}  // namespace
}  // namespace vek::win32
