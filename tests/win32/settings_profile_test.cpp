#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "base/errors.h"
#include "e2e/driver/driver.h"
#include "platform/win32/error_box.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_system_parameters.h"
#include "settings/settings.h"
#include "support/fakes.h"
#include "support/settings_golden.h"
#include "win32/box_answerer.h"

namespace vek::win32 {
namespace {

using namespace std::chrono_literals;

// The settings file lives in the Windows folder of the rig's prefix; each test starts without it.
class SettingsProfile : public ::testing::Test {
protected:
    void SetUp() override { Remove(); }
    void TearDown() override { Remove(); }
    void Remove() {
        DeleteFileA(path_.c_str());
        RemoveDirectoryA(path_.c_str());
    }
    std::string FileBytes() { return files_.ReadWhole(path_).value_or("<missing>"); }
    void Put(const char* section, const char* key, const std::string& value) {
        ASSERT_TRUE(WritePrivateProfileStringA(section, key, value.c_str(), kSettingsFile));
    }

    Win32FileSystem files_;
    Win32Profile profile_;
    Win32SystemParameters system_;
    std::string path_ = files_.WindowsFolder() + kSettingsFile;
};

TEST_F(SettingsProfile, NoFileLoadsDefaultsAndSavesEveryKeyWithTheSectionInShiftJis) {
    TSettings s;
    LoadSettings(s, profile_, system_);
    EXPECT_EQ(s.S_F_Flag.Bits(), 4);
    EXPECT_EQ(s.SaverTimeout, system_.ScreenSaverTimeout());
    SaveSettings(s, profile_);
    std::string bytes = FileBytes();
    EXPECT_EQ(bytes.substr(0, 8), "[\x90\xDD\x92\xE8]\r\n") << "the section line is Shift-JIS";
    EXPECT_NE(bytes.find("\r\nVersion=3.10\r\n"), std::string::npos);
    EXPECT_EQ(bytes, test::kDefaultSettingsIni);
}

TEST_F(SettingsProfile, ValueFormsThroughTheRealProfileFunctions) {
    Put(kMainSection, "Position", "300");
    Put(kMainSection, "WP_C_TM", "0x3C");
    Put(kMainSection, "SS_C_TM", "$1E");
    Put(kMainSection, "NoRecord", "7");
    Put(kMainSection, "S_F_Flag", "2");
    Put(kMainSection, "JPEGGIF", std::string(1500, 'J'));
    Put(kMainSection, "Mine", "kept");
    Put("Other", "Key", "kept too");
    TSettings s;
    LoadSettings(s, profile_, system_);
    EXPECT_EQ(s.Position, 2) << "300 is 44 in a byte, a corner the window does not have";
    EXPECT_EQ(s.WP_C_TM, 60);
    EXPECT_EQ(s.SS_C_TM, 30);
    EXPECT_TRUE(s.NoRecord);
    EXPECT_EQ(s.S_F_Flag.Bits(), 2);
    EXPECT_EQ(s.JPEGGIF, std::string(1023, 'J')) << "the value comes through a 1024-byte buffer";
    SaveSettings(s, profile_);
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "NoRecord", "", 16), "1");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "S_F_Flag", "", 16), "4");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "Mine", "", 16), "kept");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, "Other", "Key", "", 16), "kept too");
}

// Only the per-key reads, as the profile functions give them one by one.
class KeyByKeyProfile : public Win32Profile {
public:
    std::optional<std::vector<std::string>> ReadSection(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

// Lines that the profile functions trim, unquote, cut, or read only once.
std::string OddIni() {
    return "[\x90\xDD\x92\xE8]\r\n"
           "Auto_WP = 1\r\n"
           "WP_C_TM=\"30\"\r\n"
           ";Time_1=1\r\n"
           "Time_1=600\r\n"
           "time_2='700'\r\n"
           "Position=3\r\n"
           "Position=1\r\n"
           "NoRecord\r\n"
           "SS_C_TM=0x0A\r\n"
           "Initial=C:\\\x95\x5C\\\r\n"
           "JPEGGIF=" +
           std::string(1500, 'J') +
           "\r\n"
           "[VekChanger]\r\n"
           "Version=1.00\r\n"
           "[SPI]\r\n"
           "IFGIF=1\r\n"
           " IFMAG =1\r\n";
}

// Every key of the record as a save writes it, to compare two records whole.
std::string AsSaved(TSettings s) {
    test::FakeProfile written;
    SaveSettings(s, written);
    return written.Text(kSettingsFile);
}

// The load reads the sections at once; whatever the lines, it gets what the keys read one by one give.
TEST_F(SettingsProfile, ALoadReadsWhatTheKeysReadOneByOneGive) {
    ASSERT_TRUE(files_.ReplaceContents(path_, OddIni()));
    TSettings together, oneByOne;
    LoadSettings(together, profile_, system_);
    KeyByKeyProfile single;
    LoadSettings(oneByOne, single, system_);
    EXPECT_EQ(AsSaved(together), AsSaved(oneByOne));
    EXPECT_EQ(together.Position, 3);
    EXPECT_EQ(together.SS_C_TM, 10);
    EXPECT_EQ(together.Initial, "C:\\\x95\x5C\\");
    EXPECT_EQ(together.Version, "1.00");
    EXPECT_TRUE(together.PluginFlags[kPluginMag]);
    EXPECT_EQ(together.JPEGGIF, std::string(1023, 'J'));
}

// The save leaves alone what the file already holds as it would be written; the file then reads as
// what was saved, the odd lines included.
TEST_F(SettingsProfile, ASaveOverOddLinesReadsBackAsSaved) {
    ASSERT_TRUE(files_.ReplaceContents(path_, OddIni()));
    TSettings s;
    LoadSettings(s, profile_, system_);
    s.Time_1 = 610;
    SaveSettings(s, profile_);
    TSettings back;
    KeyByKeyProfile single;
    LoadSettings(back, single, system_);
    EXPECT_EQ(AsSaved(back), AsSaved(s));
    EXPECT_NE(FileBytes().find("Position=3\r\nPosition=1\r\n"), std::string::npos) << "the held key left as it was";
}

TEST_F(SettingsProfile, RefusedWriteIsReportedWithTheFileName) {
    // A folder in the file's place refuses every write, even to the rig's root user (who would
    // write into a read-only file regardless).
    ASSERT_TRUE(CreateDirectoryA(path_.c_str(), nullptr));
    TSettings s;
    try {
        SaveSettings(s, profile_);
        ADD_FAILURE() << "a refused write must be reported";
    } catch (const VekError& e) {
        EXPECT_STREQ(e.what(), "RIDIVOVU.INI に書き込めません");
    }

    // At the edge of a callback the error reaches the standard error box.
    SeenBox seen = ShowAndAnswer(IDOK, "settings_write_error",
                                 [&] { GuardCallback(nullptr, [&] { SaveSettings(s, profile_); }); });
    EXPECT_TRUE(seen.found);
    EXPECT_EQ(seen.text, "RIDIVOVU.INI に書き込めません");
    EXPECT_EQ(seen.caption, "Vekチェンジャー");
    EXPECT_TRUE(RemoveDirectoryA(path_.c_str()));
}

// Two records that differ in every key the options window's close writes.
TSettings OptionsRecord(bool first) {
    TSettings s;
    if (first) {
        s.Auto_SS = s.CP_Check = s.PlayMusic = s.BMPEXCHANGE = s.UseWeekList = s.AutoRefresh = true;
        s.Auto_LDel = false;
        s.S_F_Flag = ChangeOrder::FromBits(5);
        s.SS_C_TM = 7;
    }
    s.FOLDER = first ? "C:\\FIRST\\" : "C:\\SECOND\\";
    return s;
}

constexpr wchar_t kSaveUntilKilled[] = L"--vek-save-until-killed";

// This program run as the kill test's child: it writes the options window's keys, the two records in
// turn, until it is killed.
const bool kSavesUntilKilled = [] {
    if (!wcsstr(GetCommandLineW(), kSaveUntilKilled)) return false;
    Win32Profile profile;
    for (bool first = true;; first = !first) {
        TSettings s = OptionsRecord(first);
        try {
            WriteOptionsSettings(s, profile);
        } catch (const VekError&) {
            // The test's own reads can hold the file as a save would replace it: the next one goes on.
        }
    }
}();

// A program ended while it saves (the options window's OK, the saver's dialog) leaves the file as one
// of its saves left it, never empty or part old, part new, and the other programs' keys are kept.
TEST_F(SettingsProfile, AKillDuringASaveLeavesTheOldOrTheNewFileWhole) {
    const std::string start =
        "[Other]\r\nKey=kept\r\n[\x90\xDD\x92\xE8]\r\nMine=kept too\r\nSS_C_TM=9\r\n[Last]\r\nA=1\r\n";
    ASSERT_TRUE(files_.ReplaceContents(path_, start));
    std::string whole[2];
    for (int round = 0; round < 2; ++round) {
        for (bool first : {true, false}) {
            TSettings s = OptionsRecord(first);
            WriteOptionsSettings(s, profile_);
            if (round == 0) whole[first ? 0 : 1] = FileBytes();
            ASSERT_EQ(FileBytes(), whole[first ? 0 : 1]) << "each record always gives the same bytes";
        }
    }
    ASSERT_NE(whole[0].find("Key=kept\r\n"), std::string::npos);
    ASSERT_NE(whole[1].find("Mine=kept too\r\n"), std::string::npos);

    wchar_t self[MAX_PATH];
    ASSERT_TRUE(GetModuleFileNameW(nullptr, self, MAX_PATH));
    std::wstring folder(self), exe = folder.substr(folder.rfind(L'\\') + 1);
    folder.resize(folder.rfind(L'\\'));
    std::mt19937 random(31);
    for (int kill = 0; kill < 20; ++kill) {
        SCOPED_TRACE(kill);
        const std::string before = FileBytes();
        {
            e2e::Program child(folder, exe, kSaveUntilKilled);
            ASSERT_TRUE(e2e::WaitUntil([&] { return FileBytes() != before; }, 20s)) << "the child saves";
            Sleep(std::uniform_int_distribution<DWORD>(0, 15)(random));
        }  // killed here, wherever it is in its save
        const std::string after = FileBytes();
        ASSERT_TRUE(after == whole[0] || after == whole[1]) << after;
    }

    // The copies that the kills cut short go with the next save.
    TSettings s = OptionsRecord(true);
    WriteOptionsSettings(s, profile_);
    EXPECT_EQ(FileBytes(), whole[0]);
    EXPECT_TRUE(files_.ListFolder(path_ + ".~vek*").entries.empty());
}

}  // namespace
}  // namespace vek::win32
