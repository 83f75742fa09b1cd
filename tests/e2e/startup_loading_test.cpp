/*
 * Runs the changer as a separate process and checks what its start-up loading makes of the
 * candidate lists, the settings and the desktop's wallpaper. Most tests call Prepare, write
 * pictures and a list, start the program with a switch, answer its boxes and then either close it
 * or wait for a /q run to end by itself. The settings file and the desktop values are shared by
 * the tests, so they are reset and filled before the program starts. A list line is a full path
 * followed directly by one mode digit and CR LF. What the program records at exit is read only
 * after its process has ended.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "e2e/driver/bmp_file.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/driver/tray.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

// The settings section that holds the switches and the last picture. The program folder is
// recorded in another section, "VekChanger".
const std::string kSettings = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS
constexpr wchar_t kFirstRun[] = L"追加ボタンで、候補の選択を行って下さい";
// Expected when the desktop's wallpaper is not in the list and the changer adds it, which is also
// what happens when Auto_LADD is not set. With Auto_LADD at 0, kUpdate is expected instead.
constexpr wchar_t kAdded[] = L"登録されている壁紙とリストが一致していません。リストに追加登録します。";
constexpr wchar_t kUpdate[] = L"登録されている壁紙とリストが一致していません。リストを更新して下さい。";

// A fresh program folder (upper-case ANSI path with its backslash), a settings file holding only
// `settings`, and the desktop showing `wallpaper`.
std::string Prepare(const std::wstring& name,
                    const std::vector<std::pair<std::string, std::string>>& settings,
                    const std::string& wallpaper = "") {
    // The old settings are removed before the new ones are written, so nothing an earlier test set
    // reaches this start. A test that needs more settings or another wallpaper must write them
    // after this call.
    std::string folder = Narrow(MakeProgramFolder(name)) + "\\";
    RemoveIni();
    for (const auto& [key, value] : settings) WriteIni(kSettings, key, value);
    WriteDesktopValue("WallPaper", wallpaper);
    WriteDesktopValue("TileWallPaper", "0");
    return folder;
}

// The folder as Program wants it, without the trailing backslash.
std::wstring Dir(const std::string& folder) {
    // The last byte is dropped without a look at it, so the argument must end in a backslash:
    // "C:\X\" gives "C:\X", but "C:\X" would give "C:\".
    return Widen(folder.substr(0, folder.size() - 1));
}

// The picture is smaller than the 800 by 600 screen, so a composed wallpaper of full screen size
// shows that it was stretched or placed. One flat colour survives JPEG coding closely enough to be
// recognised.
void WriteJpeg(const std::string& path, Rgb colour) {
    WriteFileBytes(path, test::EncodeJpeg(test::FlatPicture(64, 48, colour)));
}

// A window can exist while it is hidden, so finding one of the class is not enough and each one
// found is asked whether it is visible.
bool VisibleWindowOf(const Program& program, const std::wstring& className) {
    for (HWND window : FindWindows(className, program.Id()))
        if (IsWindowVisible(window)) return true;
    return false;
}

// Closes the changer as a user would and waits for its end, after which the settings it writes at
// exit can be read. A failed ASSERT here leaves only this helper, and the calling test goes on.
void CloseChanger(Program& program) {
    HWND main = WaitForWindow(L"TMAIN", program.Id());
    ASSERT_NE(main, nullptr);
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// Splits at CR LF into a set, so neither the order of lines nor repeated lines matter to a
// comparison. "A\r\nB" and "A\r\nB\r\n" both give {A, B}: a last line without its ending counts,
// and a final ending adds no empty line.
std::set<std::string> LinesOf(const std::string& bytes) {
    std::set<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        lines.insert(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A plain start (a double click) plays the splash first and loads like the others.
TEST(StartupLoading, FirstRunShowsTheListWindowAndAsksForCandidatesOnce) {
    for (const wchar_t* startSwitch : {L"", L"/n", L"/q"}) {
        SCOPED_TRACE(Narrow(startSwitch));
        std::string folder = Prepare(L"FIRSTRUN", {});
        Program changer(Dir(folder), L"Vek_Chan.exe", startSwitch);
        EXPECT_EQ(AnswerMessageBox(changer.Id()), kFirstRun);
        EXPECT_TRUE(WaitUntil([&] { return VisibleWindowOf(changer, L"TFLIST"); }));
        // Skips the slash for the file name, so "/n" gives "first_run_n". The empty switch has no
        // character to skip and is named "plain" instead.
        SaveScreenshot(std::string("first_run_") + (*startSwitch ? Narrow(startSwitch + 1) : "plain"));
        // The quick change goes on to an empty list, which it reports in the error box; whatever
        // follows, the first-run question is not asked again.
        for (const std::wstring& next : AnswerMessageBoxes(changer.Id(), 3s)) EXPECT_NE(next, kFirstRun);
        CloseChanger(changer);
        EXPECT_EQ(ReadIni("VekChanger", "FOLDER"), folder);
    }
}

// A hidden start, as at log-on, shows nothing; the user's first opening of the window from the icon
// shows the list window and the first-run message over it, and a later opening shows them no more.
TEST(StartupLoading, AHiddenFirstRunAsksForCandidatesOnlyOnceTheWindowIsFirstOpened) {
    std::string folder = Prepare(L"HIDDENFIRST", {});
    Program changer(Dir(folder), L"Vek_Chan.exe", L"/m");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_NE(main, nullptr);
    ASSERT_NE(FormWindow(changer, L"TSCRN"), nullptr);  // the forms answer: the loading has run
    // Waiting in vain for a box proves something only after the loading has run, which is why the
    // form is asked for first.
    EXPECT_EQ(AnswerMessageBox(changer.Id(), 3s), std::nullopt);
    EXPECT_FALSE(VisibleWindowOf(changer, L"TFLIST"));
    EXPECT_FALSE(IsWindowVisible(main));

    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // A right click on the tray icon, sent as press and release, opens the main window.
        PostTrayMouse(WM_RBUTTONDOWN);
        PostTrayMouse(WM_RBUTTONUP);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }, 5s));
        if (opening == 1) {
            auto box = WaitForMessageBox(changer.Id());
            ASSERT_TRUE(box);
            EXPECT_EQ(box->text, kFirstRun);
            EXPECT_TRUE(VisibleWindowOf(changer, L"TFLIST"));
            SavePaintedScreenshot("first_run_hidden_opened", main);
            PressButton(box->window, IDOK);
        } else {
            EXPECT_EQ(AnswerMessageBox(changer.Id(), 3s), std::nullopt);
        }
        // Minimising hides the main window again, so the second pass also opens it from the hidden
        // state.
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(main); }, 5s));
    }
    CloseChanger(changer);
}

// Starts with the splash load the lists exactly once, and record the program folder at exit, also
// over the folder a good start recorded before.
TEST(StartupLoading, StartsWithTheSplashLoadOnceAndRecordTheProgramFolder) {
    // In the second case /q follows another word. It is expected to act as a plain start: the
    // changer stays open until it is closed, whereas a real quick change would end by itself.
    for (const wchar_t* args : {L"", L"x /q"}) {
        SCOPED_TRACE(Narrow(args));
        std::string folder = Prepare(L"PLAIN", {}, "C:\\WINDOWS\\OTHER.BMP");
        // This has to follow Prepare, which removes the settings file.
        WriteIni("VekChanger", "FOLDER", folder);
        WriteJpeg(folder + "A.JPG", {200, 40, 40});
        WriteFileBytes(folder + "BMP_List.DAT", folder + "A.JPG2\r\n");
        Program changer(Dir(folder), L"Vek_Chan.exe", args);
        EXPECT_EQ(AnswerMessageBox(changer.Id()), kAdded);
        EXPECT_EQ(AnswerMessageBox(changer.Id(), 2s), std::nullopt) << "the loading runs once";
        EXPECT_TRUE(FindWindows(L"TSPWNDW", changer.Id()).empty()) << "the splash has gone";
        CloseChanger(changer);
        EXPECT_EQ(ReadIni("VekChanger", "FOLDER"), folder);
    }
}

TEST(StartupLoading, WallpaperInTheListInAnotherCaseIsFoundSilently) {
    std::string folder = Prepare(L"FOUND", {});
    WriteJpeg(folder + "A.JPG", {200, 40, 40});
    WriteFileBytes(folder + "BMP_List.DAT", folder + "A.JPG2\r\n");
    std::string lower = folder;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return static_cast<char>(tolower(c)); });
    // Replaces the empty value from Prepare with the listed path in lower case. The list holds the
    // name as A.JPG, so only a comparison that ignores case finds it and keeps the start free of
    // messages.
    WriteDesktopValue("WallPaper", lower + "a.jpg");
    Program changer(Dir(folder), L"Vek_Chan.exe", L"/n");
    ASSERT_NE(WaitForWindow(L"TMAIN", changer.Id()), nullptr);
    EXPECT_EQ(AnswerMessageBox(changer.Id(), 3s), std::nullopt);
    EXPECT_FALSE(VisibleWindowOf(changer, L"TFLIST"));
    CloseChanger(changer);
}

// Auto_LADD decides the outcome for a wallpaper the list lacks: 1 adds it and says so, 0 asks the
// user to update the list and opens the list window.
TEST(StartupLoading, UnknownWallpaperIsAddedOrTheListWindowOpens) {
    for (bool autoAdd : {true, false}) {
        SCOPED_TRACE(autoAdd);
        std::string folder = Prepare(L"UNKNOWN", {{"Auto_LADD", autoAdd ? "1" : "0"}}, "C:\\WINDOWS\\OTHER.BMP");
        WriteJpeg(folder + "A.JPG", {200, 40, 40});
        WriteJpeg(folder + "B.JPG", {40, 200, 40});
        WriteFileBytes(folder + "BMP_List.DAT", folder + "A.JPG2\r\n" + folder + "B.JPG3\r\n");
        Program changer(Dir(folder), L"Vek_Chan.exe", L"/n");
        EXPECT_EQ(AnswerMessageBox(changer.Id()), autoAdd ? kAdded : kUpdate);
        if (!autoAdd) EXPECT_TRUE(WaitUntil([&] { return VisibleWindowOf(changer, L"TFLIST"); }));
        CloseChanger(changer);
    }
}

// The added wallpaper is the current candidate: the next change, forward, wraps to the first.
TEST(StartupLoading, AddedWallpaperIsTheCurrentCandidate) {
    std::string folder = Prepare(L"ADDED", {}, "C:\\WINDOWS\\OTHER.BMP");
    WriteJpeg(folder + "A.JPG", {200, 40, 40});
    WriteJpeg(folder + "B.JPG", {40, 200, 40});
    WriteFileBytes(folder + "BMP_List.DAT", folder + "A.JPG2\r\n" + folder + "B.JPG3\r\n");
    // The list becomes A, B, OTHER with OTHER current, so one step forward wraps to A and its mode
    // 2. If A were taken as current, the step would reach B, and mode 3 would be recorded.
    Program changer(Dir(folder), L"Vek_Chan.exe", L"/q");
    // Even a quick change stops at this box, so it must be answered before the process can end.
    EXPECT_EQ(AnswerMessageBox(changer.Id()), kAdded);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    EXPECT_EQ(ReadIni(kSettings, "JPEGGIF"), folder + "A.JPG");
    EXPECT_EQ(ReadIni(kSettings, "LastWPS"), "2");
}

TEST(StartupLoading, TodaysWeekdayListIsLoadedAndAppliedAtOnce) {
    // In the order of wDayOfWeek, where 0 is Sunday, so the day number indexes the file name
    // directly.
    const char* days[] = {"Sun_List.Dat", "Mon_List.Dat", "Tue_List.Dat", "Wed_List.Dat",
                          "Thu_List.Dat", "Fri_List.Dat", "Sat_List.Dat"};
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string folder = Prepare(L"WEEKDAY", {{"UseWeekList", "1"}}, "C:\\WINDOWS\\OTHER.BMP");
    WriteJpeg(folder + "DAY.JPG", {30, 60, 220});
    WriteJpeg(folder + "GEN.JPG", {220, 220, 30});
    WriteFileBytes(folder + days[now.wDayOfWeek], folder + "DAY.JPG2\r\n");
    WriteFileBytes(folder + "BMP_List.DAT", folder + "GEN.JPG2\r\n");
    Program changer(Dir(folder), L"Vek_Chan.exe", L"/n");
    // The start with /n applies the day's picture without being asked for a change. The desktop
    // value then names the composed bitmap, while JPEGGIF records the source picture.
    ASSERT_TRUE(WaitUntil([&] { return ReadDesktopValue("WallPaper") == folder + "VEKTEMP.BMP"; }));
    EXPECT_EQ(AnswerMessageBox(changer.Id(), 2s), std::nullopt) << "weekday lists are applied, never asked about";
    CloseChanger(changer);
    auto bitmap = ReadBmpFile(folder + "VEKTEMP.BMP");
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, 800);
    // The middle of the 800 by 600 bitmap. The day's picture has red 30 and blue 220, the general
    // one red 220 and blue 30, so the limits 80 and 180 separate them and leave room for JPEG
    // loss.
    Colour centre = bitmap->At(400, 300);
    EXPECT_LT(centre.r, 80);
    EXPECT_GT(centre.b, 180) << "the day's picture, not the general list's";
    EXPECT_EQ(ReadIni(kSettings, "JPEGGIF"), folder + "DAY.JPG");
}

// The first candidate gives both the folder to scan and the mode for the new lines: A.JPG with
// mode 1 makes b.jpeg appear as B.JPEG1. The GIF and the text file in the same folder must stay
// out of the list.
TEST(StartupLoading, FolderRebuildRewritesTheListFromTheFirstCandidatesFolder) {
    std::string folder = Prepare(L"REFRESH", {{"AutoRefresh", "1"}}, "");
    std::string pics = folder + "PICS\\";
    CreateDirectoryA(pics.c_str(), nullptr);
    WriteJpeg(pics + "A.JPG", {200, 40, 40});
    WriteJpeg(pics + "b.jpeg", {40, 200, 40});
    WriteFileBytes(pics + "c.gif", "GIF89a");
    WriteFileBytes(pics + "notes.txt", "");
    std::string original = pics + "A.JPG1\r\n";
    WriteFileBytes(folder + "BMP_List.DAT", original);
    Program changer(Dir(folder), L"Vek_Chan.exe", L"/n");
    ASSERT_NE(WaitForWindow(L"TMAIN", changer.Id()), nullptr);
    // The backup holding bytes is the sign that the rebuild has begun, so the changer is not
    // closed before it.
    ASSERT_TRUE(WaitUntil([&] { return !ReadFileBytes(folder + "BMP_List.bak").empty(); }));
    AnswerMessageBox(changer.Id(), 2s);  // the empty desktop value is not in the list
    CloseChanger(changer);
    EXPECT_EQ(ReadFileBytes(folder + "BMP_List.bak"), original);
    // Compared as a set because the order in which a folder lists its files is not part of what is
    // tested.
    EXPECT_EQ(LinesOf(ReadFileBytes(folder + "BMP_List.DAT")),
              (std::set<std::string>{pics + "A.JPG1", pics + "B.JPEG1"}));
}

// The desktop shows ONE, so the next candidate is TWO, whose line carries mode 2. Both passes make
// that change, but with NoRecord the desktop must end up as it was before the start.
TEST(StartupLoading, QuickChangeAppliesTheNextCandidateRecordsItAndQuits) {
    for (bool noRecord : {false, true}) {
        SCOPED_TRACE(noRecord);
        std::string folder = Prepare(L"QUICK", {{"NoRecord", noRecord ? "1" : "0"}});
        const char* names[] = {"ONE.JPG", "TWO.JPG", "THREE.JPG"};
        std::string list;
        for (int i = 0; i < 3; ++i) {
            // The cast is required: a computed int in a braced list does not convert to uint8_t
            // implicitly. The red values are 0, 60 and 120.
            WriteJpeg(folder + names[i], {static_cast<uint8_t>(60 * i), 90, 200});
            list += folder + names[i] + std::to_string(i + 1) + "\r\n";
        }
        WriteFileBytes(folder + "BMP_List.DAT", list);
        WriteDesktopValue("WallPaper", folder + "ONE.JPG");
        Program changer(Dir(folder), L"Vek_Chan.exe", L"/q");
        EXPECT_EQ(changer.WaitForExit(), 0u);
        if (noRecord) {
            EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "ONE.JPG") << "the start wallpaper is back";
            EXPECT_EQ(ReadDesktopValue("TileWallPaper"), "0");
        } else {
            EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "VEKTEMP.BMP");
            EXPECT_EQ(ReadIni(kSettings, "JPEGGIF"), folder + "TWO.JPG");
            EXPECT_EQ(ReadIni(kSettings, "LastWPS"), "2");
            auto bitmap = ReadBmpFile(folder + "VEKTEMP.BMP");
            ASSERT_TRUE(bitmap.has_value());
            EXPECT_EQ(bitmap->width, 800) << "mode 2 stretches to the screen";
            EXPECT_EQ(bitmap->height, 600);
        }
    }
}

// A program folder whose name runs past 260 bytes in Shift-JIS, with the 260th byte the first of a
// double-byte character: the lists, the settings' folder and the composed wallpaper are still those
// of the program's own folder, not of the folder its cut name would name.
TEST(StartupLoading, AProgramFolderPastTheAnsiPathLimitKeepsItsFilesBesideTheProgram) {
    // The two names hold 125 characters, each two bytes in Shift-JIS, so they add 250 bytes to the
    // ANSI path but only 125 units to the wide one. CreateDirectoryW makes one level at a time, so
    // the outer folder is created first.
    std::wstring folderName = MakeProgramFolder(L"LONG") + L"\\" + std::wstring(60, L'写') + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folderName.c_str(), nullptr));
    folderName += std::wstring(65, L'写');
    ASSERT_TRUE(CreateDirectoryW(folderName.c_str(), nullptr));
    for (const wchar_t* exe : {L"Vek_Chan.exe", L"VekSS32.SCR"}) {
        ASSERT_TRUE(CopyFileW((DistFolder() + L"\\" + exe).c_str(), (folderName + L"\\" + exe).c_str(), FALSE));
    }
    const std::string folder = Narrow(folderName) + "\\";
    // Index 259 is the 260th byte. Whether it falls on the first or second byte of a character
    // depends on the length of the path before the long names, so the test stops here if that
    // length no longer fits the case.
    ASSERT_EQ(static_cast<unsigned char>(folder[259]), 0x8Eu) << "the first byte of a character at the limit";
    // From here the test does by hand what Prepare does elsewhere, since Prepare makes its own
    // folder and could not use this one.
    RemoveIni();
    WriteJpeg(folder + "ONE.JPG", {40, 90, 200});
    WriteJpeg(folder + "TWO.JPG", {200, 90, 40});
    WriteFileBytes(folder + "BMP_List.DAT", folder + "ONE.JPG0\r\n" + folder + "TWO.JPG2\r\n");
    WriteDesktopValue("WallPaper", folder + "ONE.JPG");
    WriteDesktopValue("TileWallPaper", "0");

    Program changer(folderName, L"Vek_Chan.exe", L"/q");
    EXPECT_EQ(changer.WaitForExit(), 0u);
    EXPECT_EQ(ReadDesktopValue("WallPaper"), folder + "VEKTEMP.BMP");
    EXPECT_TRUE(ReadBmpFile(folder + "VEKTEMP.BMP").has_value());
    EXPECT_EQ(ReadIni("VekChanger", "FOLDER"), folder);
}

// The 64K-colour setting decodes JPEG pictures to 236 colours, also when the change comes before the
// main window is ever shown.
TEST(StartupLoading, QuickChangeHonoursTheSixtyFourKColourSetting) {
    // Both candidates have the same picture and mode, so only the setting differs between the
    // passes. The second pass guards the first: over 1000 colours without the setting shows that
    // the picture itself is not what keeps the count low.
    for (bool manualColours : {false, true}) {
        SCOPED_TRACE(manualColours);
        std::string folder = Prepare(L"COLOURS", {{"ManualDecColor", manualColours ? "1" : "0"}});
        WriteFileBytes(folder + "A.JPG", test::EncodeJpeg(test::CoordinatePicture(320, 240)));
        WriteFileBytes(folder + "B.JPG", test::EncodeJpeg(test::CoordinatePicture(320, 240)));
        WriteFileBytes(folder + "BMP_List.DAT", folder + "A.JPG0\r\n" + folder + "B.JPG0\r\n");
        WriteDesktopValue("WallPaper", folder + "A.JPG");
        Program changer(Dir(folder), L"Vek_Chan.exe", L"/q");
        EXPECT_EQ(changer.WaitForExit(), 0u);
        auto bitmap = ReadBmpFile(folder + "VEKTEMP.BMP");
        ASSERT_TRUE(bitmap.has_value());
        std::set<uint32_t> colours;
        // Packs the three channels into one number, so the size of the set is the count of
        // distinct colours.
        for (const Colour& c : bitmap->pixels) colours.insert(c.r << 16 | c.g << 8 | c.b);
        if (manualColours) {
            EXPECT_LE(colours.size(), 237u) << "236 picture colours and the desktop colour";
        } else {
            EXPECT_GT(colours.size(), 1000u);
        }
    }
}

}  // namespace
}  // namespace vek::e2e
