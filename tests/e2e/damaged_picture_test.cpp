#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include <string>
#include <thread>
#include <vector>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// Whether the folder holds a wallpaper file still under the temporary name it is written under.
bool TemporaryWallpaperIn(const std::string& folder) {
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "VEKTEMP.BMP.~vek*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return false;
    FindClose(find);
    return true;
}

// A damaged JPEG as the next candidate: the quick change reports it or shows what could be read,
// and the changer goes on to save and end normally instead of crashing. While a box is open, the
// changer may be ended at any moment, so the wallpaper file is already in its place.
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
        // Whatever the change says, it has left no temporary file behind.
        AnsweredRun run = AnswerMessageBoxesUntilExit(changer, 60s, [&](const MessageBoxInfo& box) {
            EXPECT_FALSE(TemporaryWallpaperIn(folder)) << Narrow(box.text);
        });
        ASSERT_EQ(run.exitCode, 0u);
    }
}

// A plug-in of another maker that faults as it reads the next candidate: the change says so, and the
// changer saves its settings and ends as it should instead of vanishing.
TEST(DamagedPicture, APluginThatFaultsIsToldAndTheChangerGoesOn) {
    std::string folder = Narrow(MakeProgramFolder(L"DAMAGED")) + "\\";
    RemoveIni();
    WriteFileBytes(folder + "ifgif.spi", ReadFileBytes(Narrow(BuildFolder()) + "\\plugins\\ifgif.spi"));
    WriteFileBytes(folder + "ifgif.ctl", "crash=1\n");
    WriteFileBytes(folder + "GOOD.JPG", test::EncodeJpeg(test::CoordinatePicture(320, 240)));
    WriteFileBytes(folder + "FAULT.GIF", "GIF89a");
    WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + folder + "FAULT.GIF2\r\n");
    WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
    WriteDesktopValue("TileWallPaper", "0");
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
    EXPECT_EQ(AnswerMessageBox(changer.Id()), L"その他のエラー [" + Widen(folder) + L"FAULT.GIF]")
        << "exit code " << changer.WaitForExit(0ms).value_or(0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    EXPECT_TRUE(ReadIni("VekChanger", "FOLDER").has_value()) << "the settings were saved at the end";
}

// A plug-in that takes longer than anyone waits (here 40 s over a GIF it would read): the resident
// changer answers all the while with its change in progress, gives the call up after 30 s with the
// plug-in's other error, and goes on, also once the call returns at last into the plug-in's library,
// which stays loaded for it. (The wait cursor is seen from inside, by the loader's test under Wine:
// another process's cursor handles cannot be compared.)
TEST(DamagedPicture, ASlowPluginIsGivenUpAfterThirtySecondsAndTheChangerAnswersMeanwhile) {
    std::string folder = Narrow(MakeProgramFolder(L"SLOWPLUGIN")) + "\\";
    RemoveIni();
    WriteIni("設定", "Auto_WP", "0");
    WriteFileBytes(folder + "ifgif.spi", ReadFileBytes(Narrow(BuildFolder()) + "\\plugins\\ifgif.spi"));
    WriteFileBytes(folder + "ifgif.ctl", "sleep=40000\n");
    WriteFileBytes(folder + "GOOD.JPG", test::EncodeJpeg(test::CoordinatePicture(320, 240)));
    // One white pixel: a call that returned in time would read it and tell nothing.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0xFF, 0xFF, 0,  0,
                                 0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 1,    0,    ';'};
    WriteFileBytes(folder + "SLOW.GIF", std::string(reinterpret_cast<const char*>(gif), sizeof gif));
    WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + folder + "SLOW.GIF2\r\n");
    WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
    WriteDesktopValue("TileWallPaper", "0");
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    HWND next = FindChild(main, L"次");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));

    const auto clicked = std::chrono::steady_clock::now();
    Click(next);
    std::this_thread::sleep_for(3s);
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0) << "the window answers";
    SaveScreenshot("changer_waiting_for_a_slow_plugin");
    Click(next);  // finds the change in progress and does nothing

    std::optional<MessageBoxInfo> box = WaitForMessageBox(changer.Id(), 45s);
    const auto given = std::chrono::steady_clock::now() - clicked;
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->text, L"その他のエラー [" + Widen(folder) + L"SLOW.GIF]");
    EXPECT_GE(given, 30s);
    EXPECT_LT(given, 36s) << "given up long before the plug-in returned";
    PressButton(box->window, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !WaitForMessageBox(changer.Id(), 0ms).has_value(); }, 5s));
    const std::string plain = ReadFileBytes(folder + "VEKTEMP.BMP");

    // The call returns into the plug-in's library, which is still there; the change has ended.
    EXPECT_TRUE(WaitUntil([&] { return std::chrono::steady_clock::now() - clicked > 42s; }, 15s));
    EXPECT_FALSE(changer.WaitForExit(0ms).has_value()) << "the changer still runs";
    EXPECT_FALSE(WaitForMessageBox(changer.Id(), 1s).has_value()) << "the second click started no change";
    Click(next);
    EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(folder + "VEKTEMP.BMP") != plain; }, 10s))
        << "the next change makes GOOD.JPG the wallpaper";
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
}

// A file that is not the picture its name says: the box names the file and says why in Japanese.
TEST(DamagedPicture, AFileThatIsNotThePictureItsNameSaysIsExplainedInJapanese) {
    const std::string good = test::EncodeJpeg(test::CoordinatePicture(32, 24));
    struct Case {
        const char* name;
        const wchar_t* reason;
    } cases[] = {
        {"TEXT.JPG", L"JPEG ファイルではありません。"},
        {"TEXT.BMP", L"ビットマップファイルではありません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string folder = Narrow(MakeProgramFolder(L"NOTAPICTURE")) + "\\";
        RemoveIni();
        WriteFileBytes(folder + "GOOD.JPG", good);
        WriteFileBytes(folder + c.name, "This is a letter, not a picture.\r\n");
        WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + folder + c.name + "2\r\n");
        WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
        WriteDesktopValue("TileWallPaper", "0");
        Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
        EXPECT_EQ(AnswerMessageBox(changer.Id()),
                  L"画像ファイルを読み込めませんでした。\n" + Widen(folder + c.name) + L"\n" + c.reason);
        EXPECT_EQ(changer.WaitForExit(), 0u);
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
        AnsweredRun run = AnswerMessageBoxesUntilExit(changer);
        ASSERT_EQ(run.exitCode, 0u) << "the changer must not hang on the device";
        const std::vector<std::wstring>& texts = run.texts;
        ASSERT_FALSE(texts.empty()) << "the refusal is said";
        EXPECT_NE(texts[0].find(L"デバイスの名前"), std::wstring::npos) << Narrow(texts[0]);
        EXPECT_NE(texts[0].find(Widen(folder + device)), std::wstring::npos) << Narrow(texts[0]);
    }
}

// Files below a folder reached only through the long form, made and removed with the wide functions.
std::wstring LongForm(const std::string& path) {
    return L"\\\\?\\" + Widen(path);
}

void RemoveLongTree(const std::string& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((LongForm(folder) + L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = Narrow(data.cFileName);
            if (name == "." || name == "..") continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveLongTree(folder + name + "\\");
            else
                DeleteFileW(LongForm(folder + name).c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(LongForm(folder).c_str());
}

// A picture whose path is longer than the ANSI functions reach (316 characters) is found, read and
// made the wallpaper without a word, where it used to be skipped as missing.
TEST(DamagedPicture, APictureBeyondTheAnsiPathLimitBecomesTheWallpaper) {
    std::string folder = Narrow(MakeProgramFolder(L"LONGPATH")) + "\\";
    RemoveIni();
    std::string deep = folder + "DEEP\\";
    RemoveLongTree(deep);
    ASSERT_TRUE(CreateDirectoryW(LongForm(deep).c_str(), nullptr));
    while (deep.size() < 290) {
        deep += std::string(std::min<size_t>(40, 290 - deep.size()), 'D') + "\\";
        ASSERT_TRUE(CreateDirectoryW(LongForm(deep).c_str(), nullptr));
    }
    const std::string picture = deep + std::string(316 - deep.size() - 4, 'P') + ".JPG";
    ASSERT_EQ(picture.size(), 316u);
    const std::string bytes = test::EncodeJpeg(test::FlatPicture(64, 48, {200, 40, 40}));
    HANDLE file = CreateFileW(LongForm(picture).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    WriteFileBytes(folder + "GOOD.JPG", bytes);
    WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + picture + "2\r\n");
    WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
    WriteDesktopValue("TileWallPaper", "0");

    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
    AnsweredRun run = AnswerMessageBoxesUntilExit(changer);
    ASSERT_TRUE(run.exitCode.has_value());
    const std::vector<std::wstring>& texts = run.texts;
    EXPECT_TRUE(texts.empty()) << Narrow(texts.empty() ? L"" : texts[0]);
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "VEKTEMP.BMP");
    EXPECT_EQ(ReadIni("\x90\xDD\x92\xE8", "JPEGGIF"), picture);
    EXPECT_EQ(ReadFileBytes(folder + "BMP_List.DAT"), folder + "GOOD.JPG2\r\n" + picture + "2\r\n") << "kept";
    RemoveLongTree(folder + "DEEP\\");
}

// A candidate on a share that does not answer is named and passed over, and the change goes on to
// the next picture.
TEST(DamagedPicture, ACandidateOnAShareThatDoesNotAnswerIsNamedAndPassedOver) {
    std::string folder = Narrow(MakeProgramFolder(L"SHARE")) + "\\";
    RemoveIni();
    const std::string away = "\\\\NOSERVER\\PHOTOS\\A.JPG";
    WriteFileBytes(folder + "GOOD.JPG", test::EncodeJpeg(test::FlatPicture(32, 24, {40, 200, 40})));
    WriteFileBytes(folder + "BMP_List.DAT", folder + "GOOD.JPG2\r\n" + away + "2\r\n");
    WriteDesktopValue("WallPaper", folder + "GOOD.JPG");
    WriteDesktopValue("TileWallPaper", "0");
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/q");
    AnsweredRun run = AnswerMessageBoxesUntilExit(changer);
    ASSERT_TRUE(run.exitCode.has_value());
    const std::vector<std::wstring>& texts = run.texts;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(Widen(away) + L" に今は届きません"), std::wstring::npos) << Narrow(texts[0]);
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "VEKTEMP.BMP");
    EXPECT_EQ(ReadIni("\x90\xDD\x92\xE8", "JPEGGIF"), folder + "GOOD.JPG");
}

}  // namespace
}  // namespace vek::e2e
