#include "platform/win32/windows_names.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/ansi_text.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_system_parameters.h"

namespace vek::win32 {
namespace {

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
    ASSERT_TRUE(registry.WriteString("VekTestValue", "C:\\\x95\x5C\\\x83\x5C.BMP"));
    EXPECT_EQ(registry.ReadString("VekTestValue"), "C:\\\x95\x5C\\\x83\x5C.BMP");
    ASSERT_TRUE(registry.WriteString("VekTestValue", ""));
    EXPECT_EQ(registry.ReadString("vektestvalue"), "");

    HKEY key;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\desktop", 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    DWORD value = 1234;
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
    ASSERT_TRUE(system.SetScreenSaverActive(!active));
    EXPECT_EQ(system.ScreenSaverActive(), !active);
    system.SetScreenSaverTimeout(timeout);
    system.SetScreenSaverActive(active);

    // A 1x1 24-bit bitmap made here.
    const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0,  0, 54, 0, 0, 0, 40, 0, 0,   0, 1, 0,
                                 0,   0,   1,  0, 0, 0, 1, 0, 24, 0, 0,  0, 0, 0, 4,  0, 0,   0, 0, 0,
                                 0,   0,   0,  0, 0, 0, 0, 0, 0,  0, 0,  0, 0, 0, 0,  0, 255, 0};
    std::string path = files.WindowsFolder() + "VEKTEST.BMP";
    ASSERT_TRUE(files.ReplaceFile(path, std::string(reinterpret_cast<const char*>(bmp), sizeof bmp)));
    std::string before = registry.ReadString("WallPaper").value_or("");
    ASSERT_TRUE(system.SetWallpaper(path, true));
    EXPECT_TRUE(SameFileName(registry.ReadString("WallPaper").value_or(""), path, GetACP()));
    system.SetWallpaper(before, true);
    DeleteFileA(path.c_str());
}

TEST(ClockOnWindows, LocalTimeAndTicks) {
    Win32Clock clock;
    SYSTEMTIME t;
    GetLocalTime(&t);
    LocalTime now = clock.Now();
    EXPECT_EQ(now.year, t.wYear);
    EXPECT_EQ(now.weekday, t.wDayOfWeek) << "0 is Sunday";
    uint32_t start = clock.TickCount();
    clock.Sleep(60);
    EXPECT_GE(clock.TickCount() - start, 40u) << "the tick count moves in steps of about 16 ms";
}

TEST(CodePageOnWindows, ShiftJisInTheRig) {
    Win32CodePage codePage;
    EXPECT_EQ(codePage.Number(), 932u);
    EXPECT_EQ(codePage.AnsiToUtf8("[\x90\xDD\x92\xE8]"), "[設定]");
    EXPECT_EQ(codePage.Utf8ToAnsi("C:\\表\\ソ.BMP"), "C:\\\x95\x5C\\\x83\x5C.BMP");
    EXPECT_EQ(codePage.Utf8ToAnsi("C:\\\xC3\xA9.BMP"), std::nullopt) << "é has no Shift-JIS form";
}

// What another thread saw of a message box before pressing one of its buttons.
struct SeenBox {
    std::wstring caption;
    std::wstring text;
    std::vector<std::wstring> buttons;  // OK, Cancel, Yes, No, Help, in that order when present
    bool found = false;
};

struct Answerer {
    std::wstring caption;
    int press;
    std::string screenshot;  // a BMP file name in the build tree's screenshots folder, or empty
    SeenBox seen;
};

void SaveScreenshot(HWND window, const std::string& name) {
    const char* buildDir = std::getenv("VEK_BUILD_DIR");
    if (!buildDir) return;
    std::string folder = std::string("Z:") + buildDir + "\\screenshots\\";
    for (auto& c : folder)
        if (c == '/') c = '\\';
    CreateDirectoryA(folder.c_str(), nullptr);
    RECT r;
    GetWindowRect(window, &r);
    int w = r.right - r.left, h = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    DWORD stride = (static_cast<DWORD>(w) * 3 + 3) & ~3u;
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + stride * h),
                          0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    bytes.append(static_cast<const char*>(bits), stride * h);
    Win32FileSystem().ReplaceFile(folder + name, bytes);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
}

DWORD WINAPI AnswerBox(void* param) {
    auto* a = static_cast<Answerer*>(param);
    for (int tries = 0; tries < 1000; ++tries, Sleep(10)) {
        HWND box = FindWindowW(L"#32770", a->caption.c_str());
        HWND button = box ? GetDlgItem(box, a->press) : nullptr;
        if (!button || !IsWindowVisible(button)) continue;
        // The OK button is relabelled as the box activates; wait for its final text.
        Sleep(200);
        a->seen.found = true;
        wchar_t text[512];
        GetWindowTextW(box, text, 512);
        a->seen.caption = text;
        GetDlgItemTextW(box, 0xFFFF, text, 512);  // the message's static control
        a->seen.text = text;
        for (int id : {IDOK, IDCANCEL, IDYES, IDNO, IDHELP}) {
            if (GetDlgItem(box, id) && GetDlgItemTextW(box, id, text, 512)) a->seen.buttons.push_back(text);
        }
        if (!a->screenshot.empty()) SaveScreenshot(box, a->screenshot);
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(a->press, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return 0;
    }
    return 1;
}

MessageAnswer ShowAndPress(Win32MessageBoxes& boxes,
                           MessageButtons buttons,
                           int press,
                           int helpContext,
                           SeenBox& seen,
                           const std::string& screenshot = {}) {
    Answerer answerer{L"Vekテスト", press, screenshot, {}};
    HANDLE thread = CreateThread(nullptr, 0, AnswerBox, &answerer, 0, nullptr);
    MessageAnswer answer =
        boxes.Show(MessageKind::Information, "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。",
                   buttons, "Vekテスト", helpContext);
    WaitForSingleObject(thread, 15000);
    CloseHandle(thread);
    seen = answerer.seen;
    return answer;
}

TEST(MessageBoxesOnWindows, YesAndCancelWithAHelpButton) {
    Win32MessageBoxes boxes("Vekチェンジャー", "Vek_Chan.HLP");
    SeenBox seen;
    EXPECT_EQ(ShowAndPress(boxes, MessageButtons::YesCancel, IDOK, 30, seen, "yes_cancel_box.bmp"), MessageAnswer::Yes);
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(WideToUtf8(seen.text), "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。");
    ASSERT_EQ(seen.buttons.size(), 3u) << "Yes, Cancel and Help";
    EXPECT_EQ(WideToUtf8(seen.buttons[0]), "はい(&Y)");

    EXPECT_EQ(ShowAndPress(boxes, MessageButtons::YesCancel, IDCANCEL, 0, seen), MessageAnswer::Cancel);
    EXPECT_EQ(seen.buttons.size(), 2u) << "no help button without a help context";
    EXPECT_EQ(ShowAndPress(boxes, MessageButtons::YesNo, IDNO, 0, seen), MessageAnswer::No);
    EXPECT_EQ(ShowAndPress(boxes, MessageButtons::Ok, IDOK, 0, seen), MessageAnswer::Ok);
    EXPECT_EQ(seen.buttons.size(), 1u);
}

}  // namespace
}  // namespace vek::win32
