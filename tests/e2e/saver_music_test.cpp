// The slide show's music and its end on a busy port, heard through the stand-in multimedia drivers
// (their logs tell which pieces played) and a port of the prefix flipped to busy mid-show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/driver/dos_device.h"
#include "e2e/driver/driver.h"
#include "e2e/driver/mci_stand_in.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"

namespace vek::e2e {
namespace {

constexpr char kMainSection[] = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS

class SaverMusic : public SaverTest {
protected:
    void SetUp() override {
        SaverTest::SetUp();
        base_ = Narrow(folder_) + "\\";
        WriteIni(kMainSection, "SS_C_TM", "1");
        WriteIni(kMainSection, "PlayMusic", "1");
        WriteIni(kMainSection, "Auto_LDel", "1");
        WriteFileBytes(base_ + "BMP_List.DAT", "");
    }
    void PutMusicList(const std::vector<std::string>& names) {
        for (const std::string& name : names) bgm_ += base_ + name + "\r\n";
        WriteFileBytes(base_ + "BGM_List.DAT", bgm_);
    }
    // The header of a standard MIDI file: enough for the sequencer to take it.
    void PutMidi(const std::string& name) {
        WriteFileBytes(base_ + name, std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
    }

    std::string base_;
    std::string bgm_;
};

TEST_F(SaverMusic, ListOrderPlaysThePresentPiecesInTurnAndLeavesTheListFileAlone) {
    MciStandIn sequencer(L"sequencer", 800);
    PutMidi("A.MID");
    PutMidi("C.MID");
    PutMusicList({"A.MID", "B.MID", "C.MID"});
    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return sequencer.Opened().size() >= 3; }, 15s));
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
    std::vector<std::string> opened = sequencer.Opened();
    opened.resize(3);
    EXPECT_EQ(opened, (std::vector<std::string>{base_ + "A.MID", base_ + "C.MID", base_ + "A.MID"}));
    EXPECT_EQ(ReadFileBytes(base_ + "BGM_List.DAT"), bgm_);
}

TEST_F(SaverMusic, ACdTrackPlaysToTheNextTrackAndTheLastToTheEndOfTheDisc) {
    MciStandIn cd(L"cdaudio", 0, 12);
    struct Case {
        const char* entry;
        std::vector<std::string> commands;
    } cases[] = {
        {"Track05.cda", {"open cdaudio", "set time format", "seek 5", "play to 6"}},
        {"Track12.cda", {"open cdaudio", "set time format", "seek 12", "play"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        bgm_.clear();
        WriteFileBytes(base_ + c.entry, "");  // the file a CD shows for its track
        PutMusicList({c.entry});
        cd.ClearLog();
        Program saver(folder_, kSaverExe, L"/s");
        ASSERT_NE(StartFullScreen(saver), nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            auto log = cd.Log();
            return std::find_if(log.begin(), log.end(), [](auto& l) { return l.rfind("play", 0) == 0; }) != log.end();
        }));
        PressKey('X');
        EXPECT_EQ(saver.WaitForExit(), 0u);
        std::vector<std::string> log = cd.Log();
        log.resize(std::min(log.size(), c.commands.size()));
        EXPECT_EQ(log, c.commands);
    }
}

TEST_F(SaverMusic, APortInUseEndsTheShowWithoutAPasswordAndStopsTheMusic) {
    WriteIni(kMainSection, "CP_Check", "1");
    WriteIni(kMainSection, "PortSelect", "8");  // COM4 alone
    WriteDesktopValue("ScreenSaveUsePassword", "1");
    PasswordLibrary password("password.cpl", "no");
    MciStandIn sequencer(L"sequencer", 0);
    PutMidi("A.MID");
    PutMusicList({"A.MID"});
    DosDevice com4("com4");

    com4.Set(DosDevice::Busy);
    Program early(folder_, kSaverExe, L"/s");
    EXPECT_EQ(early.WaitForExit(), 0u) << "a port in use at the start ends it at once";
    EXPECT_TRUE(sequencer.Opened().empty());

    com4.Set(DosDevice::Free);
    Program saver(folder_, kSaverExe, L"/s");
    ASSERT_NE(StartFullScreen(saver), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !sequencer.Opened().empty(); }));
    EXPECT_TRUE(saver.Running());
    com4.Set(DosDevice::Busy);
    EXPECT_EQ(saver.WaitForExit(), 0u);
    EXPECT_TRUE(password.Calls().empty());
    std::vector<std::string> log = sequencer.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"stop", "close"}));
    EXPECT_FALSE(ScreenSaverRunning());
}

// Whether `window` stands above `other` among the top-level windows.
bool Above(HWND window, HWND other) {
    for (HWND next = GetWindow(window, GW_HWNDNEXT); next; next = GetWindow(next, GW_HWNDNEXT)) {
        if (next == other) return true;
    }
    return false;
}

// A piece the system's sequencer refuses: its error box comes in front of the black screen, with the
// keys, where the user sees it, and the show goes on after it.
TEST_F(SaverMusic, ASequencerErrorBoxComesInFrontOfTheBlackScreen) {
    WriteFileBytes(base_ + "BAD.MID", "not a MIDI file at all");
    PutMusicList({"BAD.MID"});
    Program saver(folder_, kSaverExe, L"/s");
    // The first piece is tried as the show begins, so its box comes before the run is under way.
    HWND screen = WaitForWindow(kFullScreenClass, saver.Id());
    ASSERT_NE(screen, nullptr);
    auto box = WaitForMessageBox(saver.Id());
    ASSERT_TRUE(box.has_value());
    EXPECT_FALSE(box->text.empty());
    EXPECT_EQ(GetWindow(box->window, GW_OWNER), screen);
    EXPECT_TRUE(GetWindowLongW(box->window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    // The order is read once it has settled: while the box appears and takes the keys, the window
    // system may for a few milliseconds list the black screen above it, before the box is back in
    // front of its owner.
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box->window && Above(box->window, screen); }))
        << "foreground " << (GetForegroundWindow() == box->window) << ", above " << Above(box->window, screen);
    SavePaintedScreenshot("saver_music_error", box->window);
    PressButton(box->window, IDOK);
    EXPECT_TRUE(WaitUntil([] { return ScreenSaverRunning(); }, 10s)) << "the show goes on after the box";
    PressKey('X');
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
