#include <gtest/gtest.h>
#include <windows.h>
// after <windows.h>, which it needs
#include <commctrl.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/driver/driver.h"
#include "picture/bmp_writer.h"
#include "resources/list_window_ids.h"
#include "resources/main_menu_ids.h"
#include "resources/options_window_ids.h"
#include "support/picture_fixtures.h"

namespace vek::e2e {
namespace {

constexpr UINT kKeyF1 = 0x004D;  // what F1 becomes; the default handling asks for help
constexpr UINT kHhDisplayTopic = 0;
// Wine prefers its own viewer to the file unless told otherwise, program by program.
std::string Overrides(const char* program) {
    return std::string("Software\\Wine\\AppDefaults\\") + program + "\\DllOverrides";
}

std::string SystemFolder() {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\";
}

// The system's help viewer replaced by a stand-in that records every call
// (tests/plugins/hhctrl_stand_in.cpp), for one program only.
class HelpViewerStandIn {
public:
    explicit HelpViewerStandIn(const char* program = "Vek_Chan.exe")
        : system_(SystemFolder()), overrides_(Overrides(program)) {
        EXPECT_TRUE(CopyFileA((system_ + "hhctrl.ocx").c_str(), (system_ + "hhctrl.ocx.vektest").c_str(), FALSE));
        std::string from = Narrow(BuildFolder()) + "\\plugins\\hhctrl_stand_in.dll";
        EXPECT_TRUE(CopyFileA(from.c_str(), (system_ + "hhctrl.ocx").c_str(), FALSE)) << from;
        // Calls logged by an earlier run would otherwise be taken for the first ones of this test.
        DeleteFileA(Log().c_str());
        HKEY key = nullptr;
        RegCreateKeyExA(HKEY_CURRENT_USER, overrides_.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
        // The size of a REG_SZ counts the terminating null: six letters and one more make 7.
        RegSetValueExA(key, "hhctrl.ocx", 0, REG_SZ, reinterpret_cast<const BYTE*>("native"), 7);
        RegCloseKey(key);
    }
    ~HelpViewerStandIn() {
        RegDeleteTreeA(HKEY_CURRENT_USER, overrides_.c_str());
        MoveFileExA((system_ + "hhctrl.ocx.vektest").c_str(), (system_ + "hhctrl.ocx").c_str(),
                    MOVEFILE_REPLACE_EXISTING);
        DeleteFileA(Log().c_str());
    }

    // "<command> <file>" of each call so far.
    std::vector<std::string> Calls() const {
        // The whole log is read afresh each time; a missing file reads as "" and gives no lines.
        std::istringstream text(ReadFileBytes(Log()));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // Waits for the next call and takes it; "" when none comes.
    std::string NextCall() {
        // Stays empty when the 5 seconds run out, so the caller's comparison fails and shows which
        // topic was missing.
        std::string call;
        WaitUntil(
            [&] {
                std::vector<std::string> calls = Calls();
                // With two calls taken, the log needs a third line before the wait ends; calls[2]
                // is then returned and taken_ becomes 3.
                if (calls.size() <= taken_) return false;
                call = calls[taken_++];
                return true;
            },
            5s);
        return call;
    }

private:
    std::string Log() const { return system_ + "hhctrl_calls.log"; }

    std::string system_;
    std::string overrides_;
    // How many log lines NextCall has handed out. Calls ignores it and returns the taken ones too.
    size_t taken_ = 0;
};

// The changer, started as a double click starts it, with its help file beside it and a list whose only
// picture is on the desktop, so the start asks nothing.
class Help : public testing::Test {
protected:
    void SetUp() override {
        folder_ = MakeProgramFolder(L"HELP");
        const std::wstring help = folder_ + L"\\Vek_chan.chm";
        ASSERT_TRUE(CopyFileW((DistFolder() + L"\\Vek_chan.chm").c_str(), help.c_str(), FALSE));
        std::string picture = Narrow(folder_) + "\\A.BMP";
        WriteFileBytes(picture, EncodeBmp(test::CoordinatePicture(40, 30)));
        WriteFileBytes(Narrow(folder_) + "\\BMP_List.DAT", picture + "0\r\n");
        // The desktop values, the list and the removed INI must all be in place before the program
        // starts below.
        WriteDesktopValue("WallPaper", picture);
        WriteDesktopValue("TileWallPaper", "0");
        RemoveIni();
        changer_ = std::make_unique<Program>(folder_, L"Vek_Chan.exe");
        main_ = WaitForWindow(L"TMAIN", changer_->Id());
        ASSERT_NE(main_, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
    }
    void TearDown() override {
        // TearDown also runs after a failed assertion in SetUp, when the program may not have been
        // started.
        if (!changer_) return;
        PostMessageW(main_, WM_CLOSE, 0, 0);
        // A program that does not end in time gives nullopt, which is not equal to 0 and fails as
        // well.
        EXPECT_EQ(changer_->WaitForExit(), 0u);
    }

    // The call that opens `page` of the help file beside the program.
    std::string Topic(const std::string& page) const {
        // For "index.htm" this gives "0 ", the program folder and "\Vek_chan.chm::/index.htm".
        return std::to_string(kHhDisplayTopic) + " " + Narrow(folder_) + "\\Vek_chan.chm::/" + page;
    }

    // Declared before changer_, so it is built before SetUp starts the program and destroyed after
    // the program object has gone.
    HelpViewerStandIn viewer_;
    std::wstring folder_;
    std::unique_ptr<Program> changer_;
    HWND main_ = nullptr;
};

// Walks through the main, list and options windows in one run of the program, asking for help once
// per page and checking the answer before moving on.
TEST_F(Help, TheMenuAndF1InEveryWindowOpenTheirOwnTopics) {
    PostMessageW(main_, WM_COMMAND, IDM_KC2, 0);  // "ヘルプ" → "目次"
    EXPECT_EQ(viewer_.NextCall(), Topic("index.htm"));
    PostMessageW(main_, kKeyF1, 0, 0);
    EXPECT_EQ(viewer_.NextCall(), Topic("main_window.htm"));

    // The list window: the page in front, F1 pressed in its list.
    Click(FindChild(main_, L"候補"));
    HWND list = FormWindow(*changer_, L"TFLIST");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(list) != FALSE; }));
    HWND tabs = GetDlgItem(list, IDC_LIST_PAGECONTROL);
    const struct {
        int listBox;
        const char* page;
    } listPages[] = {{IDC_LIST_LISTBOX1, "list_wallpaper.htm"},
                     {IDC_LIST_LISTBOX4, "list_weekday.htm"},
                     {IDC_LIST_LISTBOX2, "list_music.htm"}};
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        // The first page is expected in front already; the later ones are reached one step at a
        // time with the right arrow key.
        if (page > 0) {
            PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
            // The key is only posted, so the page has to have changed before F1 is sent.
            ASSERT_TRUE(WaitUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == page; }, 5s));
        }
        // A real key press to the list box, unlike the kKeyF1 messages elsewhere: it must pass
        // through the program's own message handling to become a help request.
        PostMessageW(GetDlgItem(list, listPages[page].listBox), WM_KEYDOWN, VK_F1, 0);
        EXPECT_EQ(viewer_.NextCall(), Topic(listPages[page].page));
    }
    PostMessageW(list, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindowVisible(list); }));

    // The options window: the page in front.
    Click(FindChild(main_, L"Mode"));
    HWND options = FormWindow(*changer_, L"TMODE");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(options) != FALSE; }));
    const char* optionPages[] = {"options_wallpaper.htm", "options_saver.htm", "options_common.htm", "options_stop.htm",
                                 "options_plugins.htm"};
    for (int page = 0; page < 5; ++page) {
        SCOPED_TRACE(page);
        // Unlike TCM_SETCURSEL, this message makes a tab control notify its parent of the change,
        // which lets the dialog switch pages.
        SendMessageW(GetDlgItem(options, IDC_MODE_PAGECONTROL1), TCM_SETCURFOCUS, page, 0);
        PostMessageW(options, kKeyF1, 0, 0);
        EXPECT_EQ(viewer_.NextCall(), Topic(optionPages[page]));
    }
    Click(GetDlgItem(options, IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(main_) != FALSE; }));
    // Two requests from the main window, three list pages and five option pages make 10. A request
    // that opened help twice would show up here.
    EXPECT_EQ(viewer_.Calls().size(), 10u) << "one call for each request";
}

TEST(SaverHelp, F1InTheSettingsDialogOpensTheSaversTopic) {
    // The override must name the saver's own file, because the default argument covers only the
    // changer.
    HelpViewerStandIn viewer("VekSS32.SCR");
    const std::wstring folder = MakeProgramFolder(L"HELPSS");
    ASSERT_TRUE(CopyFileW((DistFolder() + L"\\Vek_chan.chm").c_str(), (folder + L"\\Vek_chan.chm").c_str(), FALSE));
    Program saver(folder, L"VekSS32.SCR", L"/c");
    HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
    ASSERT_NE(dialog, nullptr);
    PostMessageW(dialog, kKeyF1, 0, 0);
    EXPECT_EQ(viewer.NextCall(),
              std::to_string(kHhDisplayTopic) + " " + Narrow(folder) + "\\Vek_chan.chm::/screen_saver.htm");
    // Closes the dialog the way its system menu does; the program is then expected to end by
    // itself with exit code 0.
    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
