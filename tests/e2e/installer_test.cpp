#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/installation.h"
#include "resources/options_window_ids.h"
#include "support/bmp_builder.h"
#include "vek_version.h"

namespace vek::e2e {
namespace {

constexpr wchar_t kSetupCaption[] = L"Vekチェンジャー セットアップ";

// A 4 x 4 bitmap file of one colour (0xRRGGBB).
std::string SolidBmp(uint32_t colour) {
    test::DibSpec dib;
    dib.width = dib.height = 4;
    dib.pixels = test::PackRows(24, 4, std::vector<uint32_t>(16, colour), false);
    return test::MakeBmp(dib);
}

// Each test starts from a machine without the program and leaves the desktop, the screen saver and
// the settings file as it found them for the tests that follow.
class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveInstallation();
        RemoveIni();
        SystemParametersInfoW(SPI_GETSCREENSAVEACTIVE, 0, &saverActive_, 0);
    }
    void TearDown() override {
        RemoveInstallation();
        RemoveIni();
        SystemParametersInfoW(SPI_SETSCREENSAVEACTIVE, saverActive_, nullptr, SPIF_UPDATEINIFILE);
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        DeleteDesktopValue("TileWallPaper");
        DeleteDesktopValue("WallPaperStyle");
    }

    std::string Path(const char* name) const { return Narrow(folder_) + "\\" + name; }
    std::wstring WidePath(const wchar_t* name) const { return folder_ + L"\\" + name; }

    // A general list of two pictures in the installed folder, the desktop showing the first; the
    // second is stretched, so a change to it composes VEKTEMP.BMP.
    void WriteListWithDesktopPicture() {
        WriteFileBytes(Path("A.BMP"), SolidBmp(0x2878C8));
        WriteFileBytes(Path("B.BMP"), SolidBmp(0xDCA028));
        WriteFileBytes(Path("BMP_List.DAT"), Path("A.BMP") + "0\r\n" + Path("B.BMP") + "2\r\n");
        WriteDesktopValue("WallPaper", Path("A.BMP"));
        WriteDesktopValue("TileWallPaper", "0");
    }

    BOOL saverActive_ = FALSE;
    std::wstring folder_ = InstallFolder();
};

// The static texts of `page` whose words, drawn in the font of the installer's Japanese pages
// (ＭＳ Ｐゴシック, 9 points) and wrapped at the control's width, need more room than the control
// has: a user sees those cut off.
std::vector<std::wstring> TextsCutOff(HWND page) {
    std::vector<std::wstring> cut;
    HDC dc = GetDC(nullptr);
    HFONT font = CreateFontW(-MulDiv(9, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                             SHIFTJIS_CHARSET, 0, 0, 0, 0, L"ＭＳ Ｐゴシック");
    HGDIOBJ old = SelectObject(dc, font);
    for (HWND child = GetWindow(page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        const std::wstring text = WindowText(child);
        if (_wcsicmp(className, L"Static") != 0 || !IsWindowVisible(child) || text.empty()) continue;
        RECT client{}, need{};
        GetClientRect(child, &client);
        need.right = client.right;
        DrawTextW(dc, text.c_str(), -1, &need, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (need.right > client.right || need.bottom > client.bottom) cut.push_back(text);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
    return cut;
}

TEST_F(Installer, SilentInstallPutsProgramsShortcutsAndEntriesInPlace) {
    ASSERT_EQ(RunSetup(L"/S /SAVER"), 0u);

    for (const wchar_t* program : {L"Vek_Chan.exe", L"VekSS32.SCR"}) {
        SCOPED_TRACE(Narrow(program));
        std::string built = ReadFileBytes(Narrow(DistFolder() + L"\\" + program));
        ASSERT_FALSE(built.empty());
        EXPECT_EQ(ReadFileBytes(Narrow(WidePath(program))), built);
    }
    EXPECT_TRUE(FileExists(WidePath(L"LICENSE.txt")));
    EXPECT_TRUE(FileExists(WidePath(L"THIRD-PARTY-NOTICES.txt")));
    EXPECT_TRUE(FileExists(WidePath(L"Vek_chan.chm")));
    EXPECT_TRUE(FileExists(WidePath(L"uninstall.exe")));

    EXPECT_EQ(Upper(LinkTarget(MenuFolder() + L"\\Vekチェンジャー.lnk")), Upper(WidePath(L"Vek_Chan.exe")));
    EXPECT_EQ(Upper(LinkTarget(MenuFolder() + L"\\Vekチェンジャー のアンインストール.lnk")),
              Upper(WidePath(L"uninstall.exe")));

    EXPECT_EQ(ReadUserString(kRunKey, kRunValue), L"\"" + WidePath(L"Vek_Chan.exe") + L"\" /m");
    // As the changer's own switch writes it: its upper-cased folder and the file name.
    EXPECT_EQ(SystemSaver(), Upper(folder_) + L"\\VekSS32.SCR");
    // The profile's value: Wine keeps the system parameters cached in each process.
    EXPECT_EQ(ReadUserString(kDesktopKey, L"ScreenSaveActive"), L"1");

    const std::wstring uninstaller = L"\"" + WidePath(L"uninstall.exe") + L"\"";
    struct Entry {
        const wchar_t* name;
        std::wstring value;
    } entries[] = {
        {L"DisplayName", L"Vekチェンジャー"},
        {L"DisplayVersion", Widen(VEK_VERSION_TEXT)},
        {L"Publisher", L"Vek Changer Project"},
        {L"DisplayIcon", WidePath(L"Vek_Chan.exe") + L",0"},
        {L"InstallLocation", folder_},
        {L"UninstallString", uninstaller},
        {L"QuietUninstallString", uninstaller + L" /S"},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(Narrow(entry.name));
        EXPECT_EQ(ReadUserString(kUninstallKey, entry.name), entry.value);
    }
    // The size is in KiB: at least the two programs.
    DWORD programsKiB = static_cast<DWORD>(
        (ReadFileBytes(Path("Vek_Chan.exe")).size() + ReadFileBytes(Path("VekSS32.SCR")).size()) / 1024);
    EXPECT_GE(ReadUserDword(kUninstallKey, L"EstimatedSize").value_or(0), programsKiB);
    EXPECT_LT(ReadUserDword(kUninstallKey, L"EstimatedSize").value_or(0), programsKiB + 100);
}

TEST_F(Installer, InstalledChangerChangesTheWallpaperAndUninstallTakesOffAllOfOurs) {
    ASSERT_EQ(RunSetup(L"/S /SAVER"), 0u);
    WriteListWithDesktopPicture();
    {
        Program changer(folder_, L"Vek_Chan.exe", L"/q");
        ASSERT_EQ(changer.WaitForExit(60s), 0u);
    }
    EXPECT_EQ(Upper(Widen(ReadDesktopValue("WallPaper").value_or(""))), Upper(WidePath(L"VEKTEMP.BMP")));
    ASSERT_TRUE(FileExists(WidePath(L"VEKTEMP.BMP")));
    const std::string list = ReadFileBytes(Path("BMP_List.DAT"));
    const std::string settings = ReadFileBytes(IniPath());
    ASSERT_NE(settings.find("FOLDER="), std::string::npos);

    // The uninstaller ends a running changer itself.
    Program running(folder_, L"Vek_Chan.exe", L"/m");
    ASSERT_NE(WaitForWindow(L"TMAIN", running.Id()), nullptr);
    UninstallSilently();
    EXPECT_EQ(running.WaitForExit(5s), 0u);

    for (const wchar_t* gone : {L"Vek_Chan.exe", L"VekSS32.SCR", L"LICENSE.txt", L"THIRD-PARTY-NOTICES.txt",
                                L"Vek_chan.chm", L"uninstall.exe", L"VEKTEMP.BMP"}) {
        EXPECT_FALSE(FileExists(WidePath(gone))) << Narrow(gone);
    }
    EXPECT_FALSE(FileExists(MenuFolder()));
    // A silent uninstall keeps the user's lists, pictures and settings.
    EXPECT_EQ(ReadFileBytes(Path("BMP_List.DAT")), list);
    EXPECT_TRUE(FileExists(WidePath(L"A.BMP")));
    EXPECT_EQ(ReadFileBytes(IniPath()), settings);
    // Nothing of ours stays in the registry: no entry, no start, no screen saver, no wallpaper.
    for (const std::wstring& mention : UserRegistryMentions(folder_)) ADD_FAILURE() << Narrow(mention);
    for (const std::wstring& mention : UserRegistryMentions(L"VekChanger")) ADD_FAILURE() << Narrow(mention);
    EXPECT_EQ(SystemSaver(), L"");
    EXPECT_EQ(ReadUserString(kDesktopKey, L"ScreenSaveActive"), L"0");
}

// The screen saver chosen in the installer is what the changer's own option shows, so confirming
// the changer's options keeps it as the system's screen saver.
TEST_F(Installer, TheSaverChosenAtInstallStaysTheSystemsWhenTheChangersOptionsAreConfirmed) {
    ASSERT_EQ(RunSetup(L"/S /SAVER"), 0u);
    WriteListWithDesktopPicture();
    Program changer(folder_, L"Vek_Chan.exe");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    HWND options = FormWindow(changer, L"TMODE");
    ASSERT_NE(options, nullptr);
    Click(FindChild(main, L"Mode"));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(options) != FALSE; }));
    EXPECT_EQ(IsDlgButtonChecked(options, IDC_MODE_CHECKBOX2), BST_CHECKED) << "the saver function is in use";
    Click(GetDlgItem(options, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(options) && IsWindowVisible(main); }));
    EXPECT_EQ(ReadUserString(kDesktopKey, L"ScreenSaveActive"), L"1");
    EXPECT_FALSE(SystemSaver().empty());
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

TEST_F(Installer, InstallOverAnInstalledCopyKeepsTheListsAndEndsTheRunningChanger) {
    ASSERT_EQ(RunSetup(L"/S"), 0u);
    WriteListWithDesktopPicture();
    struct Kept {
        const char* name;
        std::string bytes;
    } kept[] = {
        {"Mon_List.Dat", Path("\x95\x5C\x8E\xA6.JPG") + "3\r\n"},  // a Shift-JIS name with a 0x5C trail byte
        {"BGM_List.DAT", "C:\\MUSIC\\A.MID\r\n"},
        {"SPI.DAT", "IFGIF.SPI\r\n"},
        {"VEKTEMP.BMP", "not a bitmap"},
    };
    for (const Kept& file : kept) WriteFileBytes(Path(file.name), file.bytes);
    const std::string list = ReadFileBytes(Path("BMP_List.DAT"));
    WriteFileBytes(Path("VekSS32.SCR"), "an older saver");

    Program running(folder_, L"Vek_Chan.exe", L"/m");
    ASSERT_NE(WaitForWindow(L"TMAIN", running.Id()), nullptr);
    ASSERT_EQ(RunSetup(L"/S /NOSTARTUP"), 0u);
    EXPECT_EQ(running.WaitForExit(5s), 0u);

    EXPECT_EQ(ReadFileBytes(Path("BMP_List.DAT")), list);
    for (const Kept& file : kept) EXPECT_EQ(ReadFileBytes(Path(file.name)), file.bytes) << file.name;
    EXPECT_EQ(ReadFileBytes(Path("VekSS32.SCR")), ReadFileBytes(Narrow(DistFolder()) + "\\VekSS32.SCR"));
    // Leaving out the start with Windows on an update takes the earlier one off.
    EXPECT_FALSE(ReadUserString(kRunKey, kRunValue));
    UninstallSilently();
}

// Something else holds the changer's marker and owns a TMAIN window: the silent install closes
// nothing of it, gives up and installs nothing.
TEST_F(Installer, SilentInstallGivesUpWhenTheChangerDoesNotEnd) {
    HANDLE marker = CreateMutexW(nullptr, FALSE, L"MutexObjectVekChanger");
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TMAIN";
    RegisterClassW(&windowClass);
    HWND foreign = CreateWindowW(L"TMAIN", L"", 0, 0, 0, 10, 10, nullptr, nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(foreign, nullptr);

    EXPECT_EQ(RunSetup(L"/S"), 2u);
    MSG message;
    EXPECT_FALSE(PeekMessageW(&message, foreign, WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_FALSE(FileExists(WidePath(L"Vek_Chan.exe")));
    EXPECT_FALSE(UserKeyExists(kUninstallKey));
    DestroyWindow(foreign);
    UnregisterClassW(L"TMAIN", windowClass.hInstance);
    CloseHandle(marker);
}

// A visible dialog of the process with a Yes button: the installer's own questions, which carry the
// same caption as its main window.
HWND WaitForQuestion(DWORD processId) {
    HWND found = nullptr;
    WaitUntil([&] {
        for (HWND dialog : FindWindows(L"#32770", processId)) {
            if (IsWindowVisible(dialog) && GetDlgItem(dialog, IDYES)) found = dialog;
        }
        return found != nullptr;
    });
    return found;
}

TEST_F(Installer, FirstPageGreetsInJapaneseAndCancelAsksFirst) {
    Program setup(DistFolder(), SetupName());
    HWND page = WaitForWindow(L"#32770", setup.Id(), kSetupCaption);
    ASSERT_NE(page, nullptr);
    HWND title = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        title = FindChild(page, L"Vekチェンジャー セットアップへようこそ");
        return title && IsWindowVisible(title);
    }));
    HWND next = FindChild(page, L"次へ(&N) >");
    EXPECT_NE(next, nullptr);
    RedrawWindow(page, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenshot("installer_first_page");

    Click(FindChild(page, L"キャンセル"));
    HWND question = WaitForQuestion(setup.Id());
    ASSERT_NE(question, nullptr);
    EXPECT_NE(WindowText(GetDlgItem(question, 0xFFFF)).find(L"セットアップを中止しますか"), std::wstring::npos);
    PressButton(question, IDYES);
    EXPECT_TRUE(setup.WaitForExit(10s));
    EXPECT_FALSE(FileExists(folder_));
}

TEST_F(Installer, UninstallAsksAndThenDeletesTheListsAndTheSettingsThatNameThisCopy) {
    ASSERT_EQ(RunSetup(L"/S"), 0u);
    WriteListWithDesktopPicture();
    WriteFileBytes(Path("Sun_List.Dat"), Path("A.BMP") + "0\r\n");
    WriteIni("VekChanger", "FOLDER", Narrow(Upper(folder_)) + "\\");
    Program running(folder_, L"Vek_Chan.exe", L"/m");
    ASSERT_NE(WaitForWindow(L"TMAIN", running.Id()), nullptr);

    Program uninstaller(folder_, L"uninstall.exe");
    HWND confirm = nullptr;
    WaitUntil([&] { return (confirm = FindInstallerWindow(L"Vekチェンジャー アンインストール")) != nullptr; });
    ASSERT_NE(confirm, nullptr);
    DWORD copy = 0;
    GetWindowThreadProcessId(confirm, &copy);
    HWND start = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (start = FindChild(confirm, L"ｱﾝｲﾝｽﾄｰﾙ(&U)")) != nullptr; }));
    // The page within the frame: the first child dialog that holds the folder's edit box.
    HWND page = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        for (HWND child = GetWindow(confirm, GW_CHILD); child && !page; child = GetWindow(child, GW_HWNDNEXT))
            if (FindWindowExW(child, nullptr, L"Edit", nullptr) && IsWindowVisible(child)) page = child;
        return page != nullptr;
    }));
    for (const std::wstring& text : TextsCutOff(page)) ADD_FAILURE() << "cut off: " << Narrow(text);
    RedrawWindow(confirm, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    SaveScreenshot("uninstaller_first_page");
    EXPECT_TRUE(running.Running()) << "the changer is ended only once the user has confirmed";
    Click(start);
    EXPECT_EQ(running.WaitForExit(10s), 0u);
    HWND question = WaitForQuestion(copy);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(WindowText(GetDlgItem(question, 0xFFFF)).find(L"候補リストと設定も削除しますか"), std::wstring::npos);
    PressButton(question, IDYES);

    EXPECT_TRUE(WaitUntil([&] { return !UserKeyExists(kUninstallKey); }));
    for (const wchar_t* gone : {L"BMP_List.DAT", L"Sun_List.Dat", L"Vek_Chan.exe"}) {
        EXPECT_FALSE(FileExists(WidePath(gone))) << Narrow(gone);
    }
    EXPECT_TRUE(FileExists(WidePath(L"A.BMP")));
    EXPECT_EQ(ReadFileBytes(IniPath()), "");
    HWND close = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (close = FindChild(confirm, L"閉じる(&C)")) && IsWindowEnabled(close); }));
    Click(close);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(confirm); }));
}

}  // namespace
}  // namespace vek::e2e
