#include <gtest/gtest.h>

#include "e2e/driver/driver.h"
#include "picture/bmp_writer.h"
#include "resources/main_window_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

const std::string kMain = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS
constexpr UINT kSessionTimeoutMs = 10000;

struct WindowSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindowOfProcess(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId) search->found.push_back(window);
    return TRUE;
}

// Every top-level window of the process, hidden ones included, as the system addresses them.
std::vector<HWND> TopLevelWindows(DWORD processId) {
    WindowSearch search{processId, {}};
    EnumWindows(NoteWindowOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A log-off while the changer runs: the system asks each window whether the session may end, tells it
// that it ends, and then ends the process without closing anything. What the changer's close would
// have saved is saved, and no box holds the session's end.
TEST(SessionEnd, TheSettingsAreSavedAndNothingWaitsForTheUser) {
    std::string folder = Narrow(MakeProgramFolder(L"SESSION")) + "\\";
    for (const char* name : {"A.BMP", "B.BMP"})
        WriteFileBytes(folder + name, EncodeBmp(test::CoordinatePicture(16, 16)));
    WriteFileBytes(folder + "BMP_List.DAT", folder + "A.BMP1\r\n" + folder + "B.BMP0\r\n");
    WriteDesktopValue("WallPaper", folder + "B.BMP");
    WriteDesktopValue("TileWallPaper", "0");
    RemoveIni();
    WriteIni(kMain, "Auto_LDel", "0");
    WriteIni(kMain, "S_F_Flag", "4");  // forward
    Program changer(Widen(folder.substr(0, folder.size() - 1)), L"Vek_Chan.exe", L"/n");
    HWND main = WaitForWindow(L"TMAIN", changer.Id());
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main) != FALSE; }));
    // Answered from the message loop, once the showing has queued the start-up loading.
    ASSERT_NE(FormWindow(changer, L"TMODE"), nullptr);
    Click(GetDlgItem(main, IDC_BITBTN4));  // "次", queued after the start-up loading: A, tiled
    ASSERT_TRUE(WaitUntil([&] { return ReadDesktopValue("TileWallPaper") == "1"; }, 10s));

    std::vector<HWND> windows = TopLevelWindows(changer.Id());
    ASSERT_FALSE(windows.empty());
    DWORD_PTR answer = 0;
    for (HWND window : windows) {
        SCOPED_TRACE(Narrow(ClassName(window)));
        ASSERT_TRUE(SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                        kSessionTimeoutMs, &answer));
        EXPECT_NE(answer, 0u) << "the session may end";
    }
    for (HWND window : windows) {
        SCOPED_TRACE(Narrow(ClassName(window)));
        EXPECT_TRUE(SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, kSessionTimeoutMs,
                                        &answer))
            << "each window answers at once";
    }
    EXPECT_FALSE(WaitForMessageBox(changer.Id(), 1s).has_value());
    EXPECT_EQ(ReadIni("VekChanger", "FOLDER"), folder);
    EXPECT_EQ(ReadIni(kMain, "LastWPS"), "1") << "the mode of the picture last set";

    // A close that still comes before the process ends saves nothing a second time.
    WriteIni(kMain, "LastWPS", "5");
    PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(changer.WaitForExit(), 0u);
    EXPECT_EQ(ReadIni(kMain, "LastWPS"), "5");
}

}  // namespace
}  // namespace vek::e2e
