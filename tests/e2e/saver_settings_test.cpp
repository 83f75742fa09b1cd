// The saver's settings dialog as the display control panel opens it: filled from the settings file,
// OK writing its five keys and only those, Cancel, Escape and the title bar writing nothing.
#include <gtest/gtest.h>

#include <string>

#include "e2e/driver/driver.h"
#include "e2e/driver/screenshot.h"
#include "e2e/saver_fixture.h"
#include "resources/option_form_ids.h"

namespace vek::e2e {
namespace {

constexpr char kMainSection[] = "\x90\xDD\x92\xE8";  // "設定" in Shift-JIS

// A settings file with some of the dialog's keys and some of the changer's, the order flags given.
std::string FixtureIni(int orderFlags, const std::wstring& folder) {
    // CP_Check, PlayMusic and Auto_LDel are left out on purpose, so the dialog has to show
    // defaults for them and OK has to add them. PortSelect, UseWeekList and FOLDER are not the
    // dialog's keys and must survive a save.
    return std::string("[") + kMainSection + "]\r\nAuto_WP=1\r\nS_F_Flag=" + std::to_string(orderFlags) +
           "\r\nSS_C_TM=17\r\nPortSelect=12\r\nUseWeekList=1\r\n[VekChanger]\r\nFOLDER=" + Narrow(folder) + "\\\r\n";
}

// What the fixture becomes when the profile functions write the dialog's keys in this order.
std::string Written(const std::string& fixture, const std::string (&values)[5]) {
    // Paired with `values` by index. The order matters: the profile functions replace an existing
    // key where it stands but append a missing one to its section, so another order would give
    // other bytes.
    const char* keys[5] = {"S_F_Flag", "CP_Check", "SS_C_TM", "PlayMusic", "Auto_LDel"};
    // The expected bytes come from the same system functions, run on a scratch copy, so the
    // comparison does not depend on how they lay out the file.
    std::string path = IniPath() + ".expected";
    WriteFileBytes(path, fixture);
    for (int i = 0; i < 5; ++i) WritePrivateProfileStringA(kMainSection, keys[i], values[i].c_str(), path.c_str());
    // With all three names null the call flushes the profile cache, so the direct read below sees
    // the five writes.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    std::string bytes = ReadFileBytes(path);
    DeleteFileA(path.c_str());
    return bytes;
}

// A control that does not exist reads as unchecked too, since a message to a null window returns
// 0.
bool Checked(HWND dialog, int id) {
    return SendMessageW(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A test calls Start with a fixture, then launches the saver, then passes the same fixture to
// Open, which compares the file with it byte for byte.
class SaverSettings : public SaverTest {
protected:
    // May return null: the checks here are EXPECTs, because ASSERT needs a void function, so each
    // caller asserts the result itself.
    HWND Open(Program& saver, const std::string& fixture) {
        HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
        EXPECT_NE(dialog, nullptr);
        // A modal dialog shows when its queue first runs empty; a click before that misses its button.
        EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
        EXPECT_EQ(ReadFileBytes(IniPath()), fixture) << "opening the dialog wrote something";
        return dialog;
    }
    void Start(const std::string& fixture) {
        RemoveIni();
        WriteFileBytes(IniPath(), fixture);
    }
};

TEST_F(SaverSettings, EveryWayOfStartingTheSettingsOpensTheDialog) {
    for (const wchar_t* args : {L"", L"/c", L"-c", L"/c:1234"}) {
        SCOPED_TRACE(Narrow(args));
        Program saver(folder_, kSaverExe, args);
        HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(WindowText(dialog), L"Vekｽｸﾘｰﾝｾｰﾊﾞｰの設定");
        // Opened from the display settings or by a double click, it takes the keyboard at once.
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == dialog; }));
        // Posted, not sent, so the test does not wait inside the dialog's own closing.
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
}

TEST_F(SaverSettings, OkWritesTheFiveKeysInOrderAndLeavesTheRest) {
    // 5 and 4 differ only in the lowest bit: 5 selects the first radio button, 4 the second. The
    // two halves of this test cross over in opposite directions.
    const std::string randomFixture = FixtureIni(5, folder_);
    Start(randomFixture);
    {
        Program saver(folder_, kSaverExe, L"/c");
        HWND dialog = Open(saver, randomFixture);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Checked(dialog, IDC_RADIOGROUP1_0));
        EXPECT_FALSE(Checked(dialog, IDC_RADIOGROUP1_1));
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_SPINEDIT1)), L"17");
        EXPECT_FALSE(Checked(dialog, IDC_CHECKBOX1));
        EXPECT_FALSE(Checked(dialog, IDC_CHECKBOX7));
        EXPECT_TRUE(Checked(dialog, IDC_CHECKBOX5)) << "a missing Auto_LDel shows its default";
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot("saver_settings");
        Click(GetDlgItem(dialog, IDC_RADIOGROUP1_1));
        Click(GetDlgItem(dialog, IDOK));
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
    // Only the order was changed, 5 to 4. 17 is kept, and the three missing keys are written with
    // the defaults the dialog showed: 0, 0 and 1.
    EXPECT_EQ(ReadFileBytes(IniPath()), Written(randomFixture, {"4", "0", "17", "0", "1"}));

    const std::string listFixture = FixtureIni(4, folder_);
    Start(listFixture);
    Program saver(folder_, kSaverExe, L"/c");
    HWND dialog = Open(saver, listFixture);
    ASSERT_NE(dialog, nullptr);
    Click(GetDlgItem(dialog, IDC_RADIOGROUP1_0));
    Click(GetDlgItem(dialog, IDC_CHECKBOX1));
    Click(GetDlgItem(dialog, IDC_CHECKBOX7));
    Click(GetDlgItem(dialog, IDC_CHECKBOX5));
    // Out of range: 500 is expected to be saved as 120.
    SetWindowTextW(GetDlgItem(dialog, IDC_SPINEDIT1), L"500");
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(saver.WaitForExit(), 0u);
    // All three boxes were flipped from their defaults, so 0, 0, 1 becomes 1, 0 becomes 1 and 1
    // becomes 0; with the first half, each key is seen written both ways.
    EXPECT_EQ(ReadFileBytes(IniPath()), Written(listFixture, {"5", "1", "120", "1", "0"}));
}

// The third order: shown from RandomRound, and written to it beside S_F_Flag only once it is used.
TEST_F(SaverSettings, TheShuffledRoundIsTheThirdOrderAndHasAKeyOfItsOwn) {
    const std::string fixture = FixtureIni(4, folder_);
    Start(fixture);
    {
        Program saver(folder_, kSaverExe, L"/c");
        HWND dialog = Open(saver, fixture);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(Checked(dialog, IDC_RADIOGROUP1_1));
        Click(GetDlgItem(dialog, IDC_RADIOGROUP1_2));
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SaveScreenshot("saver_settings_round");
        Click(GetDlgItem(dialog, IDOK));
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
    // The same 5 as for the first order; RandomRound=1 is what tells the shuffled round apart.
    EXPECT_EQ(ReadIni(kMainSection, "S_F_Flag"), "5");
    EXPECT_EQ(ReadIni("VekChanger", "RandomRound"), "1");

    // Runs on the file the first OK left. Open is not used, as it would compare that file with the
    // fixture.
    Program saver(folder_, kSaverExe, L"/c");
    HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    EXPECT_TRUE(Checked(dialog, IDC_RADIOGROUP1_2));
    EXPECT_FALSE(Checked(dialog, IDC_RADIOGROUP1_0));
    Click(GetDlgItem(dialog, IDC_RADIOGROUP1_0));
    Click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(saver.WaitForExit(), 0u);
    // Once the key exists, leaving the third order must reset it to 0, or the next start would
    // show the round again.
    EXPECT_EQ(ReadIni("VekChanger", "RandomRound"), "0");
}

TEST_F(SaverSettings, CancelEscapeAndTheTitleBarLeaveTheFileAsItWas) {
    const std::string fixture = FixtureIni(5, folder_);
    enum Way { CancelButton, EscapeKey, TitleBar };
    for (Way way : {CancelButton, EscapeKey, TitleBar}) {
        SCOPED_TRACE(way);
        Start(fixture);
        Program saver(folder_, kSaverExe, L"");
        HWND dialog = Open(saver, fixture);
        ASSERT_NE(dialog, nullptr);
        // Every field is moved off its loaded value, so a stray write would change the file's
        // bytes.
        for (int id : {IDC_RADIOGROUP1_1, IDC_CHECKBOX1, IDC_CHECKBOX7, IDC_CHECKBOX5}) Click(GetDlgItem(dialog, id));
        SetWindowTextW(GetDlgItem(dialog, IDC_SPINEDIT1), L"9");
        // Leaves only after a click has visibly taken effect, so there really are changes to
        // discard.
        ASSERT_TRUE(WaitUntil([&] { return Checked(dialog, IDC_CHECKBOX1); }));
        if (way == CancelButton) Click(GetDlgItem(dialog, IDCANCEL));
        if (way == EscapeKey) {
            // The key goes through the system's input queue to whichever window is in front,
            // unlike the messages addressed to the dialog.
            SetForegroundWindow(dialog);
            PressKey(VK_ESCAPE);
        }
        if (way == TitleBar) PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(saver.WaitForExit(), 0u);
        EXPECT_EQ(ReadFileBytes(IniPath()), fixture);
    }
}

TEST_F(SaverSettings, AFileThatCannotBeWrittenIsSaidAndTheDialogStaysOpen) {
    // A folder in the settings file's place: it reads as missing and refuses every write.
    RemoveIni();
    // Creating the folder fails while a file of that name exists, hence the removal first.
    ASSERT_TRUE(CreateDirectoryA(IniPath().c_str(), nullptr));
    Program saver(folder_, kSaverExe, L"/c");
    HWND dialog = WaitForWindow(L"TOptionForm", saver.Id());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog) != FALSE; }));
    Click(GetDlgItem(dialog, IDOK));
    // The box has to be answered before the dialog can be used again.
    std::optional<std::wstring> text = AnswerMessageBox(saver.Id());
    ASSERT_TRUE(text.has_value());
    // Only the file's name is looked for, so the rest of the wording may change.
    EXPECT_NE(text->find(L"RIDIVOVU.INI"), std::wstring::npos) << Narrow(*text);
    EXPECT_TRUE(IsWindowVisible(dialog));
    EXPECT_TRUE(saver.Running());
    Click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

}  // namespace
}  // namespace vek::e2e
