/*
 * Checks how settings travel between a TSettings and the INI file, with a fake profile in place of
 * the file. Two programs share that file: the changer loads it with LoadSettings and writes it
 * with WriteOptionsSettings or, at exit, SaveSettings, while the saver has its own read and write
 * functions and its own TSettings. A saver's edit survives a changer's write where the changer's
 * value has not moved since its last read or write, so the tests load the changer first and edit
 * as the saver afterwards. Results are checked in the file's text and in writtenKeys, the log of
 * key writes.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/errors.h"
#include "support/fakes.h"
#include "support/settings_golden.h"

namespace vek {
namespace {

using test::FakeProfile;
using test::FakeSystemParameters;

// With no file, the values come from the defaults, except SaverTimeout, which is taken from the
// system parameters: 420 here. The save is compared with a stored full text, so a new key, a
// changed default or another key order has to be reflected in that text too.
TEST(Settings, NoFileGivesDefaultsAndSavesEveryKey) {
    FakeProfile profile;
    FakeSystemParameters system;
    system.screenSaverTimeout = 420;
    TSettings s;
    LoadSettings(s, profile, system);
    EXPECT_EQ(s.S_F_Flag.Bits(), 4);
    EXPECT_EQ(s.WP_C_TM, 60);
    EXPECT_EQ(s.Time_1, 540);
    EXPECT_EQ(s.Time_2, 900);
    EXPECT_EQ(s.Position, 2);
    EXPECT_TRUE(s.Auto_LADD);
    EXPECT_TRUE(s.Auto_LDel);
    EXPECT_EQ(s.PortSelect, 63);
    EXPECT_EQ(s.SaverTimeout, 420);
    SaveSettings(s, profile);
    EXPECT_EQ(profile.Text(kSettingsFile), test::kDefaultSettingsIni);
}

// The numbers lie inside the ranges that loading enforces, some at the upper end such as 3600 and
// 1439, because anything outside would be changed on load and could not come back the same. The
// order is 5 for a like reason: with the random bit off, an exit save may store another number, as
// 2 becomes 4.
TEST(Settings, LoadThenSaveKeepsAFullFileByteForByte) {
    FakeProfile profile;
    FakeSystemParameters system;
    TSettings s;
    s.Auto_WP = s.WP_Mode = s.NoRecord = s.UseWeekList = s.Center = true;
    s.Auto_LADD = false;
    s.WP_C_TM = 3600;
    s.Time_1 = 1439;
    s.S_F_Flag = ChangeOrder::FromBits(5);
    s.Position = 3;
    // Two bytes above 0x7F are each followed by 0x5C, the byte of a backslash. The path has to
    // return byte for byte, so converting the text or treating those bytes as separators would
    // show here.
    s.JPEGGIF = "C:\\\x95\x5C\\\x83\x5C.JPG";
    s.Initial = "D:\\PICS";
    s.FOLDER = "C:\\VEK\\";
    s.PluginFlags[kPluginGif] = s.PluginFlags[kPluginXld4] = true;
    SaveSettings(s, profile);
    std::string written = profile.Text(kSettingsFile);

    TSettings again;
    LoadSettings(again, profile, system);
    again.FOLDER = s.FOLDER;  // the changer records its folder anew; it never reads it
    SaveSettings(again, profile);
    EXPECT_EQ(profile.Text(kSettingsFile), written);
    EXPECT_EQ(again.JPEGGIF, s.JPEGGIF);
    EXPECT_EQ(again.PluginFlags, s.PluginFlags);
}

// The section of the keys the table below uses.
const char* SectionOf(const std::string& key) {
    if (key == "Version") return kChangerSection;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. Keys not named here count as keys of the main section; a row for another key of the
    // changer's section needs its own branch, or the value is stored where loading does not look
    // for it.
    if (key.rfind("IF", 0) == 0) return kPluginSection;
    return kMainSection;
}

// Each row puts one key into an otherwise empty file, loads, looks at the memory and then at the
// text a save leaves. Numbers with a range are moved to the nearer end: an SS_C_TM of 2 becomes 3
// and $FFFF, which is 65535, becomes 120. Position and LastWPS fall back to a fixed value instead,
// 300 giving 2 and 10 giving 0. PortSelect keeps its low six bits: 70 is 64 + 6, so 6 remains, and
// -1 gives 63.
TEST(Settings, ValueFormsOnLoadAndSave) {
    // Longer than the 1023 characters that survive a load, so the row shows the cut; the save then
    // stores the shortened text.
    const std::string longText(1500, 'P');
    struct Case {
        const char* key;
        std::string stored;
        std::function<std::string(const TSettings&)> inMemory;
        std::string expectedInMemory;
        std::string writtenBack;
    } cases[] = {
        // A number out of what the options window can show is brought into it as it is read.
        {"Position", "300", [](const TSettings& s) { return std::to_string(s.Position); }, "2", "2"},
        {"Position", "3", [](const TSettings& s) { return std::to_string(s.Position); }, "3", "3"},
        {"PortSelect", "-1", [](const TSettings& s) { return std::to_string(s.PortSelect); }, "63", "63"},
        {"PortSelect", "70", [](const TSettings& s) { return std::to_string(s.PortSelect); }, "6", "6"},
        {"WP_C_TM", "2147483647", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "3600", "3600"},
        {"WP_C_TM", "0", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "10", "10"},
        {"Time_1", "-2147483648", [](const TSettings& s) { return std::to_string(s.Time_1); }, "0", "0"},
        {"Time_1", "1440", [](const TSettings& s) { return std::to_string(s.Time_1); }, "1439", "1439"},
        {"SS_C_TM", "2", [](const TSettings& s) { return std::to_string(s.SS_C_TM); }, "3", "3"},
        {"SS_C_TM", "$FFFF", [](const TSettings& s) { return std::to_string(s.SS_C_TM); }, "120", "120"},
        {"LastWPS", "8", [](const TSettings& s) { return std::to_string(s.LastWPS); }, "8", "8"},
        {"LastWPS", "10", [](const TSettings& s) { return std::to_string(s.LastWPS); }, "0", "0"},
        {"LastWPS", "7", [](const TSettings& s) { return std::to_string(s.LastWPS); }, "7", "7"},
        {"WP_C_TM", "0x3C", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "60", "60"},
        {"WP_C_TM", "0X3c", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "60", "60"},
        {"WP_C_TM", "$3C", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "60", "60"},
        {"WP_C_TM", "abc", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "60", "60"},
        {"WP_C_TM", "120", [](const TSettings& s) { return std::to_string(s.WP_C_TM); }, "120", "120"},
        {"Time_2", "-30", [](const TSettings& s) { return std::to_string(s.Time_2); }, "0", "0"},
        {"Time_2", "", [](const TSettings& s) { return std::to_string(s.Time_2); }, "900", "900"},
        {"NoRecord", "7", [](const TSettings& s) { return std::to_string(s.NoRecord); }, "1", "1"},
        {"Auto_LDel", "0", [](const TSettings& s) { return std::to_string(s.Auto_LDel); }, "0", "0"},
        {"Auto_LDel", "yes", [](const TSettings& s) { return std::to_string(s.Auto_LDel); }, "1", "1"},
        {"S_F_Flag", "2", [](const TSettings& s) { return std::to_string(s.S_F_Flag.Bits()); }, "2", "4"},
        {"S_F_Flag", "3", [](const TSettings& s) { return std::to_string(s.S_F_Flag.Bits()); }, "3", "3"},
        {"JPEGGIF", longText, [](const TSettings& s) { return s.JPEGGIF; }, longText.substr(0, 1023),
         longText.substr(0, 1023)},
        {"Version", "1.00", [](const TSettings& s) { return s.Version; }, "1.00", "3.10"},
        {"IFTIFF", "1", [](const TSettings& s) { return std::to_string(s.PluginFlags[kPluginTiff]); }, "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored.substr(0, 20));
        FakeProfile profile;
        FakeSystemParameters system;
        const char* section = SectionOf(c.key);
        profile.WriteString(kSettingsFile, section, c.key, c.stored);
        TSettings s;
        LoadSettings(s, profile, system);
        EXPECT_EQ(c.inMemory(s), c.expectedInMemory);
        // Saving turns accepted spellings into plain decimal, so "$3C" is stored as 60, and text
        // that is no number is replaced by the default in use. Two rows differ between memory and
        // file: Version is read as 1.00 but written as 3.10, and an order of 2 stays 2 in memory
        // after the load but is stored as 4.
        SaveSettings(s, profile);
        EXPECT_EQ(profile.Value(kSettingsFile, section, c.key), c.writtenBack);
    }
}

// Decimal has to fit a signed 32-bit number, so 2147483648 is refused, while hex may fill all 32
// bits and is then read as signed: $FFFFFFFF is -1. $100000000 needs a 33rd bit and is refused.
// One sign may come first, before the hex prefix too, so -$10 is -16, but a sign after the prefix,
// a second sign, a prefix without digits or a blank at either end gives no value.
TEST(Settings, IntegerForms) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"0", 0},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"$FFFFFFFF", -1},
        {"-$10", -16},
        {"0x7fffffff", INT32_MAX},
        {"$100000000", std::nullopt},
        {"0x", std::nullopt},
        {"$", std::nullopt},
        {"-", std::nullopt},
        {"x3C", std::nullopt},
        {"12 ", std::nullopt},
        {" 12", std::nullopt},
        {"1e3", std::nullopt},
        {"+5", 5},
        {"+-5", std::nullopt},
        {"0x-5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseIniInteger(c.text), c.value);
    }
}

// The unknown keys are placed both in a section of their own and among known keys, so a save that
// rebuilt the file or the main section from the settings would lose one of them. WP_C_TM shows
// that the known key beside them is still read and kept.
TEST(Settings, KeysAndSectionsWeDoNotKnowSurviveASave) {
    FakeProfile profile;
    FakeSystemParameters system;
    profile.WriteString(kSettingsFile, "Other", "Mine", "kept");
    profile.WriteString(kSettingsFile, kMainSection, "Unknown", "x");
    profile.WriteString(kSettingsFile, kMainSection, "WP_C_TM", "30");
    TSettings s;
    LoadSettings(s, profile, system);
    SaveSettings(s, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, "Other", "Mine"), "kept");
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "Unknown"), "x");
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "WP_C_TM"), "30");
}

// Every write of the profile functions opens the file again, and the close after a quick change saves
// a second time: keys the file already holds as they would be written are not written again.
TEST(Settings, ASaveWritesOnlyTheKeysWhoseTextTheFileDoesNotHold) {
    FakeProfile profile;
    TSettings s;
    SaveSettings(s, profile);
    const std::string saved = profile.Text(kSettingsFile);
    // The first save filled the empty file and logged its writes; clearing the log leaves just
    // those of the second save.
    profile.writtenKeys.clear();
    SaveSettings(s, profile);
    EXPECT_TRUE(profile.writtenKeys.empty());

    s.WP_C_TM = 30;
    // The comparison is made on the text to be written, not on the value in memory: memory changes
    // from 4 to 2, the text stays "4", and so S_F_Flag is missing from the log below.
    s.S_F_Flag = ChangeOrder::FromBits(2);  // stored as 4, which the file holds
    s.FOLDER = "C:\\VEK\\";
    SaveSettings(s, profile);
    std::string main = kMainSection;
    EXPECT_EQ(profile.writtenKeys, (std::vector<std::string>{main + "/WP_C_TM", "VekChanger/FOLDER"}));
    std::string expected = saved;
    // The lengths 10 and 9 cover "WP_C_TM=60" and "FOLDER=" with its line end, so both
    // replacements happen in place and the rest of the saved text has to match unchanged.
    expected.replace(expected.find("WP_C_TM=60"), 10, "WP_C_TM=30");
    expected.replace(expected.find("FOLDER=\r\n"), 9, "FOLDER=C:\\VEK\\\r\n");
    EXPECT_EQ(profile.Text(kSettingsFile), expected) << "each in its place";
}

// A save is one whole write of the file: a key refused half-way leaves the file as it was, the
// foreign keys with it, for every writer of the file.
TEST(Settings, ARefusedWriteLeavesTheWholeFileAsItWas) {
    const std::function<void(TSettings&, FakeProfile&)> writers[] = {
        [](TSettings& s, FakeProfile& p) { SaveSettings(s, p); },
        [](TSettings& s, FakeProfile& p) { WriteOptionsSettings(s, p); },
        [](TSettings& s, FakeProfile& p) { WriteSaverSettings(s, p); },
    };
    for (size_t i = 0; i < std::size(writers); ++i) {
        SCOPED_TRACE(i);
        FakeProfile profile;
        profile.WriteString(kSettingsFile, "Other", "Mine", "kept");
        profile.WriteString(kSettingsFile, kMainSection, "SS_C_TM", "9");
        profile.WriteString(kSettingsFile, kMainSection, "S_F_Flag", "5");
        const std::string before = profile.Text(kSettingsFile);
        // Set after the preparation, whose own writes must succeed.
        profile.RefuseWritesAfter(2);
        TSettings s;
        try {
            writers[i](s, profile);
            // ADD_FAILURE records the failure without throwing or returning, so the file is still
            // compared for a writer that did not throw.
            ADD_FAILURE() << "a refused write must throw";
        } catch (const VekError& e) {
            EXPECT_STREQ(e.what(), "RIDIVOVU.INI に書き込めません");
        }
        EXPECT_EQ(profile.Text(kSettingsFile), before);
    }
}

// The file is empty, so none of the keys can be skipped as already held and the log shows the full
// list in order. Unlike the exit save, this writer stores an order of 2 as 2, not 4. RandomRound
// and Monitors are absent because both are at their defaults and the file has neither.
TEST(Settings, OptionsWindowWritesItsTenKeysInOrderWithTheOrderUnadjusted) {
    FakeProfile profile;
    TSettings s;
    s.S_F_Flag = ChangeOrder::FromBits(2);
    s.FOLDER = "C:\\VEK\\";
    WriteOptionsSettings(s, profile);
    std::string main = std::string(kMainSection) + "/";
    EXPECT_EQ(profile.writtenKeys,
              (std::vector<std::string>{main + "Auto_SS", main + "S_F_Flag", main + "SS_C_TM", main + "CP_Check",
                                        main + "PlayMusic", main + "Auto_LDel", "VekChanger/FOLDER",
                                        main + "BMPEXCHANGE", main + "UseWeekList", main + "AutoRefresh"}));
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "S_F_Flag"), "2");
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "FOLDER"), "C:\\VEK\\");
}

// The saver has two readers of different reach. ReadSaverSettings serves the dialog and leaves
// PortSelect at 63 although the file says 3; ReadSlideShowSettings then picks up the 3. Neither
// the changer's interval nor other keys of the changer may be taken by the dialog's read, which is
// why WP_C_TM stays 60 against a stored 10.
TEST(Settings, SaverReadsAndWritesItsOwnKeys) {
    FakeProfile profile;
    TSettings saver;
    ReadSlideShowSettings(saver, profile);
    EXPECT_EQ(saver.FOLDER, "XXX") << "the marker that the changer has never run";

    profile.WriteString(kSettingsFile, kChangerSection, "FOLDER", "C:\\VEK\\");
    profile.WriteString(kSettingsFile, kMainSection, "PortSelect", "3");
    profile.WriteString(kSettingsFile, kMainSection, "SS_C_TM", "9");
    profile.WriteString(kSettingsFile, kMainSection, "WP_C_TM", "10");
    ReadSaverSettings(saver, profile);
    EXPECT_EQ(saver.FOLDER, "C:\\VEK\\");
    EXPECT_EQ(saver.SS_C_TM, 9);
    EXPECT_EQ(saver.PortSelect, 63) << "the settings dialog does not read the ports";
    EXPECT_EQ(saver.WP_C_TM, 60) << "nor the changer's keys";
    ReadSlideShowSettings(saver, profile);
    EXPECT_EQ(saver.PortSelect, 3);

    // Drops the entries made while preparing the file, so the list below holds just what the saver
    // writes.
    profile.writtenKeys.clear();
    saver.S_F_Flag = ChangeOrder::FromBits(2);
    WriteSaverSettings(saver, profile);
    std::string main = std::string(kMainSection) + "/";
    EXPECT_EQ(profile.writtenKeys, (std::vector<std::string>{main + "S_F_Flag", main + "CP_Check", main + "SS_C_TM",
                                                             main + "PlayMusic", main + "Auto_LDel"}))
        << "RandomRound is left out while the file has none and the order is not the round";
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "S_F_Flag"), "2");
}

// The saver's dialog writes what it read back, so it reads into the dialog's range; its slide show
// never writes, and takes a hand-made interval as it is.
TEST(Settings, TheSaverDialogReadsTheIntervalIntoItsRangeAndTheSlideShowAsStored) {
    FakeProfile profile;
    profile.WriteString(kSettingsFile, kMainSection, "SS_C_TM", "1");
    TSettings dialog, show;
    ReadSaverSettings(dialog, profile);
    ReadSlideShowSettings(show, profile);
    EXPECT_EQ(dialog.SS_C_TM, 3);
    EXPECT_EQ(show.SS_C_TM, 1);
}

// The screen saver's settings dialog, run while the changer runs: it reads its keys, and OK writes them.
void SaverDialogOk(FakeProfile& profile, const std::function<void(TSettings&)>& edit) {
    TSettings saver;
    ReadSaverSettings(saver, profile);
    edit(saver);
    WriteSaverSettings(saver, profile);
}

// RandomRound: the kind of random order beside S_F_Flag. A file without it keeps none while the order
// is plain random; once set it is written by the options window's close, the saver and the exit, each
// keeping the other's edit.
TEST(Settings, TheShuffledRoundIsAKeyOfItsOwnWrittenOnlyOnceItIsUsed) {
    FakeProfile profile;
    FakeSystemParameters system;
    profile.WriteString(kSettingsFile, kMainSection, "S_F_Flag", "5");
    TSettings changer;
    LoadSettings(changer, profile, system);
    EXPECT_FALSE(changer.S_F_Flag.Round());
    WriteOptionsSettings(changer, profile);
    SaveSettings(changer, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "RandomRound"), std::nullopt);

    SaverDialogOk(profile, [](TSettings& s) { s.S_F_Flag.Choose(ChangeOrder::Choice::Round); });
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "RandomRound"), "1");
    // The changer still holds the plain random order it loaded, so it has no change of its own and
    // the file's round wins. The next expectation checks that its memory followed as well.
    WriteOptionsSettings(changer, profile);  // takes the saver's edit, does not undo it
    EXPECT_EQ(changer.S_F_Flag.Chosen(), ChangeOrder::Choice::Round);
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "RandomRound"), "1");

    changer.S_F_Flag.Choose(ChangeOrder::Choice::Random);
    SaveSettings(changer, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "RandomRound"), "0") << "a stored round is cleared";
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "S_F_Flag"), "5");

    // The stored order is still 5 here; the round needs the random bit on as well as this flag.
    profile.WriteString(kSettingsFile, kChangerSection, "RandomRound", "7");
    TSettings again;
    LoadSettings(again, profile, system);
    EXPECT_EQ(again.S_F_Flag.NextStep(), ChangeOrder::Step::Round) << "any number but 0 is on, as for a flag";
}

// Each row follows one key from the changer's load through an optional change by the changer and
// one by the saver to the changer's write. With 5 loaded and 3 written by the saver, an untouched
// changer ends with 3, but one that set 7 itself ends with 7. The backward order rows also depend
// on the way of writing: an untouched 2 becomes 4 at exit and stays 2 when the options close.
TEST(Settings, TheChangersWritesKeepTheSaversEditsOfItsKeys) {
    enum class Write { OptionsClose, Exit };
    const auto nothing = [](TSettings&) {};
    struct Case {
        const char* what;
        const char* key;
        const char* atStart;  // in the file when the changer loads; nullptr: missing
        std::function<void(TSettings&)> byChanger, bySaver;
        Write write;
        const char* expected;
    } cases[] = {
        {"interval, options close", "SS_C_TM", "5", nothing, [](TSettings& s) { s.SS_C_TM = 3; }, Write::OptionsClose,
         "3"},
        {"interval, exit", "SS_C_TM", nullptr, nothing, [](TSettings& s) { s.SS_C_TM = 3; }, Write::Exit, "3"},
        {"music", "PlayMusic", "0", nothing, [](TSettings& s) { s.PlayMusic = true; }, Write::Exit, "1"},
        {"ports", "CP_Check", "0", nothing, [](TSettings& s) { s.CP_Check = true; }, Write::OptionsClose, "1"},
        {"removal of missing pieces", "Auto_LDel", "1", nothing, [](TSettings& s) { s.Auto_LDel = false; },
         Write::OptionsClose, "0"},
        {"random order", "S_F_Flag", "4", nothing, [](TSettings& s) { s.S_F_Flag = ChangeOrder::FromBits(5); },
         Write::Exit, "5"},
        {"random order on a backward order", "S_F_Flag", "2", nothing,
         [](TSettings& s) { s.S_F_Flag = ChangeOrder::FromBits(3); }, Write::Exit, "3"},
        {"backward order the saver kept, exit", "S_F_Flag", "2", nothing, nothing, Write::Exit, "4"},
        {"backward order the saver kept, options close", "S_F_Flag", "2", nothing, nothing, Write::OptionsClose, "2"},
        {"the changer's own change stands", "SS_C_TM", "5", [](TSettings& s) { s.SS_C_TM = 7; },
         [](TSettings& s) { s.SS_C_TM = 3; }, Write::OptionsClose, "7"},
        {"the menu's removal stands", "Auto_LDel", "1", [](TSettings& s) { s.Auto_LDel = false; }, nothing, Write::Exit,
         "0"},
        {"the changer's backward order stands", "S_F_Flag", "4",
         [](TSettings& s) { s.S_F_Flag = ChangeOrder::FromBits(2); },
         [](TSettings& s) { s.S_F_Flag = ChangeOrder::FromBits(5); }, Write::Exit, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeProfile profile;
        FakeSystemParameters system;
        // Without a stored key the changer starts from the default, and the saver's value must
        // still count as an edit.
        if (c.atStart) profile.WriteString(kSettingsFile, kMainSection, c.key, c.atStart);
        TSettings changer;
        LoadSettings(changer, profile, system);
        // The changer's edit lies between its load and the saver's write, so its value is newer
        // than the last read but older than the file's. It wins all the same: having been changed
        // decides, not which edit came last.
        c.byChanger(changer);
        SaverDialogOk(profile, c.bySaver);
        if (c.write == Write::Exit) {
            SaveSettings(changer, profile);
        } else {
            WriteOptionsSettings(changer, profile);
        }
        EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, c.key), c.expected);
        // Writing the changer's memory to an empty file turns it into text that can be compared
        // with the same expected value. This catches a merge that corrects the file but leaves
        // memory stale, and it shows that an exit save changes the order in memory too: the
        // saver's writer stores 2 as 2, so a 4 here must already have been 4 in the changer.
        FakeProfile held;
        WriteSaverSettings(changer, held);
        EXPECT_EQ(held.Value(kSettingsFile, kMainSection, c.key), c.expected) << "the changer holds what it wrote";
    }
}

// The options window takes the saver's edits when it is shown, without writing; a key the changer
// wrote itself follows the saver's later edits again.
TEST(Settings, TheSaversEditsAreTakenWithoutAWriteAndAfterTheChangersOwnWrite) {
    FakeProfile profile;
    FakeSystemParameters system;
    TSettings changer;
    LoadSettings(changer, profile, system);
    changer.SS_C_TM = 7;
    WriteOptionsSettings(changer, profile);
    SaverDialogOk(profile, [](TSettings& s) { s.SS_C_TM = 3; });
    changer.Auto_LDel = false;
    SaverDialogOk(profile, [](TSettings& s) { s.PlayMusic = true; });
    // The earlier writes of both programs are in the log; it is emptied so that whatever appears
    // next could come from TakeSaverEdits alone.
    profile.writtenKeys.clear();
    TakeSaverEdits(changer, profile);
    EXPECT_TRUE(profile.writtenKeys.empty());
    EXPECT_EQ(changer.SS_C_TM, 3);
    EXPECT_TRUE(changer.PlayMusic);
    EXPECT_FALSE(changer.Auto_LDel) << "the changer's own change, not yet written";
    // The save after the take must keep the result: the two taken values are now the changer's own
    // state, and the pending Auto_LDel reaches the file at last.
    SaveSettings(changer, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "SS_C_TM"), "3");
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "PlayMusic"), "1");
    EXPECT_EQ(profile.Value(kSettingsFile, kMainSection, "Auto_LDel"), "0");
}

// No TSettings is passed, so a path stored after the first call is found by the second without a
// load. A missing key gives an empty path, not an error.
TEST(Settings, ComposedSourcePathIsReadAgainFromTheFile) {
    FakeProfile profile;
    EXPECT_EQ(ReadComposedSourcePath(profile), "");
    profile.WriteString(kSettingsFile, kMainSection, "JPEGGIF", "C:\\A.JPG");
    EXPECT_EQ(ReadComposedSourcePath(profile), "C:\\A.JPG");
}

}  // namespace
}  // namespace vek

namespace vek {
namespace {

// The key appears in the file when the choice is not the default or the file already has it. Both
// conditions matter: without the first, a default choice would add a key to older files, and
// without the second, going back from Span would leave "2" in the file and the next load would
// bring Span back.
TEST(Settings, TheMonitorChoiceIsWrittenOnlyOnceItLeavesTheDefaultOrTheFileHoldsIt) {
    test::FakeProfile profile;
    test::FakeSystemParameters system;
    TSettings s;
    LoadSettings(s, profile, system);
    EXPECT_EQ(s.Monitors, MonitorChoice::EachOwn);
    SaveSettings(s, profile);
    WriteOptionsSettings(s, profile);
    EXPECT_FALSE(profile.Value(kSettingsFile, kChangerSection, "Monitors")) << "an older file stays as it was";

    s.Monitors = MonitorChoice::Span;
    WriteOptionsSettings(s, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "Monitors"), "2");
    s.Monitors = MonitorChoice::EachOwn;
    SaveSettings(s, profile);
    EXPECT_EQ(profile.Value(kSettingsFile, kChangerSection, "Monitors"), "0") << "back to the default, kept";

    struct Case {
        const char* stored;
        MonitorChoice expected;
    };
    // An unknown number or text gives EachOwn and is not moved to the nearest valid choice: 3 does
    // not become Span, which is 2. The changer and the slide show read the same stored text and
    // have to agree, since both act on this key.
    for (const Case& c :
         {Case{"1", MonitorChoice::Same}, Case{"2", MonitorChoice::Span}, Case{"3", MonitorChoice::EachOwn},
          Case{"-1", MonitorChoice::EachOwn}, Case{"x", MonitorChoice::EachOwn}}) {
        SCOPED_TRACE(c.stored);
        profile.WriteString(kSettingsFile, kChangerSection, "Monitors", c.stored);
        TSettings changer, saver;
        LoadSettings(changer, profile, system);
        ReadSlideShowSettings(saver, profile);
        EXPECT_EQ(changer.Monitors, c.expected);
        EXPECT_EQ(saver.Monitors, c.expected);
    }
}

}  // namespace
}  // namespace vek
