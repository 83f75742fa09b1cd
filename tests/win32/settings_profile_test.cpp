#include <windows.h>

#include <gtest/gtest.h>

#include "base/errors.h"
#include "platform/win32/error_box.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_system_parameters.h"
#include "settings/settings.h"
#include "support/settings_golden.h"
#include "win32/box_answerer.h"

namespace vek::win32 {
namespace {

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
    EXPECT_EQ(s.S_F_Flag, 4);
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
    EXPECT_EQ(s.Position, 44);
    EXPECT_EQ(s.WP_C_TM, 60);
    EXPECT_EQ(s.SS_C_TM, 30);
    EXPECT_TRUE(s.NoRecord);
    EXPECT_EQ(s.S_F_Flag, 2);
    EXPECT_EQ(s.JPEGGIF, std::string(1023, 'J')) << "the value comes through a 1024-byte buffer";
    SaveSettings(s, profile_);
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "NoRecord", "", 16), "1");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "S_F_Flag", "", 16), "4");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, kMainSection, "Mine", "", 16), "kept");
    EXPECT_EQ(profile_.ReadString(kSettingsFile, "Other", "Key", "", 16), "kept too");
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

}  // namespace
}  // namespace vek::win32
