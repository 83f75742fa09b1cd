/*
 * Checks how the candidate list is rebuilt from the folders its entries lie in. An entry is an
 * upper-case path followed by one mode digit. AddFolderPicture is tested on single names,
 * RefreshFolderCandidates on a whole run: it takes folder and digit from the existing entries,
 * lists the files, keeps the old list file as a backup and writes the new one. The list in memory
 * and the two files must agree afterwards, so a failed write or a folder that yields nothing
 * leaves them as they were.
 */
#include <gtest/gtest.h>

#include "candidates/folder_refresh.h"
#include "base/errors.h"
#include "support/fakes.h"

namespace vek {
namespace {

using test::FakeCodePage;
using test::FakeFileSystem;

const std::string kList = "C:\\VEK\\BMP_List.DAT";
const std::string kBackup = "C:\\VEK\\BMP_List.bak";

TCandidateList ListOf(const std::vector<std::string>& lines) {
    TCandidateList list;
    list.Assign(lines);
    return list;
}

TEST(AddFolderPicture, AcceptsPluginFormatsOnlyWithTheirFlag) {
    // The extension must match exactly, and a flag opens just one spelling: with kPluginTiff set,
    // .tif is accepted and .tiff is not; with kPluginPic2 set, .pic2 is accepted and .p2 is not.
    struct Case {
        const char* name;
        int flag;  // set before the call, -1 for none
        bool added;
    } cases[] = {
        {"a.jpg", -1, true},
        {"B.JPEG", -1, true},
        {"c.Bmp", -1, true},
        {"d.gif", -1, false},
        {"d.gif", kPluginGif, true},
        {"e.tif", kPluginTiff, true},
        {"e.tiff", kPluginTiff, false},
        {"f.jpe", -1, false},
        {"noext", -1, false},
        {"g.p2", kPluginPic2, false},
        {"g.pic2", kPluginPic2, true},
        {"h.q4", kPluginXld4, true},
        {"i.pi", kPluginPi, true},
        {"j.mag", kPluginMag, true},
        {"k.pic", kPluginPic, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flags start cleared for each case, so an accepted plug-in format owes it to its own
        // flag.
        std::array<bool, 8> flags{};
        if (c.flag >= 0) flags[static_cast<size_t>(c.flag)] = true;
        TCandidateList list;
        EXPECT_EQ(AddFolderPicture(list, c.name, "c:\\pics\\", '1', flags, 932), c.added);
        ASSERT_EQ(list.Count(), c.added ? 1 : 0);
    }
    TCandidateList list;
    // "ソ" ends in the byte 0x5C; upper-casing must leave the double-byte character alone.
    AddFolderPicture(list, "\x83\x5C.jpg", "c:\\\x95\x5C\\", '3', {}, 932);
    // The folder name holds such a character too, 0x95 0x5C. The ASCII letters around both are
    // raised, and the digit 3 closes the line.
    EXPECT_EQ(list.Line(0), "C:\\\x95\x5C\\\x83\x5C.JPG3");
}

TEST(RefreshFolderCandidates, FirstFolderRebuildsWithItsModeDigitAndKeepsABackup) {
    FakeFileSystem files;
    FakeCodePage codePage;
    files.Put(kList, "C:\\PICS\\A.JPG1\r\nC:\\OTHER\\Z.BMP0\r\n");
    files.Put("C:\\PICS\\b.bmp", "");
    files.Put("C:\\PICS\\A.JPG", "");
    files.Put("C:\\PICS\\notes.txt", "");
    files.Put("C:\\PICS\\c.gif", "");
    files.Put("C:\\OTHER\\Z.BMP", "");
    TSettings settings;
    TCandidateList list = ListOf({"C:\\PICS\\A.JPG1", "C:\\OTHER\\Z.BMP0"});

    RefreshFolderCandidates(list, kList, settings, files, codePage);

    // The order is that of the folder listing, not the alphabet. notes.txt is no picture, and
    // c.gif needs a flag that default settings don't have.
    std::vector<std::string> expected{"C:\\PICS\\B.BMP1", "C:\\PICS\\A.JPG1"};
    EXPECT_EQ(list.Lines(), expected);
    EXPECT_EQ(files.Get(kList), "C:\\PICS\\B.BMP1\r\nC:\\PICS\\A.JPG1\r\n");
    EXPECT_EQ(files.Get(kBackup), "C:\\PICS\\A.JPG1\r\nC:\\OTHER\\Z.BMP0\r\n");
}

TEST(RefreshFolderCandidates, NeverReplacesAnExistingBackup) {
    FakeFileSystem files;
    FakeCodePage codePage;
    // An earlier backup wins over the current list file, so repeated refreshes can't overwrite the
    // oldest saved list.
    files.Put(kBackup, "old backup\r\n");
    files.Put(kList, "C:\\PICS\\A.JPG1\r\n");
    files.Put("C:\\PICS\\A.JPG", "");
    TSettings settings;
    TCandidateList list = ListOf({"C:\\PICS\\A.JPG1"});
    RefreshFolderCandidates(list, kList, settings, files, codePage);
    EXPECT_EQ(files.Get(kBackup), "old backup\r\n");
    EXPECT_EQ(files.Get(kList), "C:\\PICS\\A.JPG1\r\n");
}

TEST(RefreshFolderCandidates, RebuildThatCannotBeWrittenLeavesTheListAndItsFile) {
    struct Case {
        const char* what;
        std::string refused;  // the file whose write fails (a full disk, a read-only file)
        std::string message;
    } cases[] = {
        {"the list file", kList, "C:\\VEK\\BMP_List.DAT に書き込めません"},
        {"the backup", kBackup, "C:\\VEK\\BMP_List.bak に書き込めません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeFileSystem files;
        FakeCodePage codePage;
        // Without the last CR LF, even a rewrite of the same entries would change the bytes and be
        // noticed.
        const std::string original = "C:\\PICS\\A.JPG1\r\nC:\\OTHER\\Z.BMP0";  // no CR LF at the end
        files.Put(kList, original);
        files.Put("C:\\PICS\\A.JPG", "");
        files.Put("C:\\PICS\\B.JPG", "");
        // The backup doesn't exist yet; marking its path read-only makes its creation fail.
        files.SetReadOnly(c.refused);
        TSettings settings;
        TCandidateList list = ListOf({"C:\\PICS\\A.JPG1", "C:\\OTHER\\Z.BMP0"});
        try {
            RefreshFolderCandidates(list, kList, settings, files, codePage);
            ADD_FAILURE() << "the failure must be reported";
        } catch (const VekError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The list in memory must be unchanged too, or a later save would store the failed
        // rebuild.
        EXPECT_EQ(list.Lines(), (std::vector<std::string>{"C:\\PICS\\A.JPG1", "C:\\OTHER\\Z.BMP0"}));
        EXPECT_EQ(files.Get(kList), original) << "byte for byte";
        EXPECT_FALSE(files.Exists(kBackup)) << "no backup is left beside an unchanged list";
    }
    // When it works, the backup is the old file byte for byte.
    FakeFileSystem files;
    FakeCodePage codePage;
    files.Put(kList, "C:\\PICS\\A.JPG1");
    files.Put("C:\\PICS\\A.JPG", "");
    TSettings settings;
    TCandidateList list = ListOf({"C:\\PICS\\A.JPG1"});
    RefreshFolderCandidates(list, kList, settings, files, codePage);
    EXPECT_EQ(files.Get(kBackup), "C:\\PICS\\A.JPG1");
    // The rebuilt file ends each line with CR LF, including the last, although the old one had
    // none.
    EXPECT_EQ(files.Get(kList), "C:\\PICS\\A.JPG1\r\n");
}

TEST(RefreshFolderCandidates, EmptyListWithoutUniFolderTouchesNothing) {
    FakeFileSystem files;
    FakeCodePage codePage;
    files.Put(kList, "");
    TSettings settings;
    TCandidateList list;
    // No entry means no folder to scan. Clearing the list file or making an empty backup here
    // would be a mistake.
    RefreshFolderCandidates(list, kList, settings, files, codePage);
    EXPECT_FALSE(files.Exists(kBackup));
    EXPECT_EQ(files.writes, 0);
}

TEST(RefreshFolderCandidates, UniFolderScansTheFirstTenFoldersInOrder) {
    FakeFileSystem files;
    FakeCodePage codePage;
    std::vector<std::string> lines;
    for (int i = 0; i < 12; ++i) {
        std::string folder = "C:\\F" + std::to_string(i) + "\\";
        files.Put(folder + "P.JPG", "");
        // The digits run from 0 to 7 and start again, so folder 8 gets 0 and folder 9 gets 1.
        lines.push_back(folder + "P.JPG" + std::to_string(i % 8));
    }
    lines.push_back("C:\\F0\\OLD.BMP5");  // a later entry of a known folder keeps that folder's digit
    files.Put("C:\\F0\\NEW.BMP", "");
    files.Put(kList, JoinLines(lines));
    TSettings settings;
    settings.UniFolder = true;
    TCandidateList list = ListOf(lines);

    RefreshFolderCandidates(list, kList, settings, files, codePage);

    // Ten folders with one P.JPG each, plus NEW.BMP in the first, make 11. F10 and F11 lie past
    // the limit, and OLD.BMP is gone because no such file exists.
    ASSERT_EQ(list.Count(), 11);
    EXPECT_EQ(list.Line(0), "C:\\F0\\P.JPG0");
    EXPECT_EQ(list.Line(1), "C:\\F0\\NEW.BMP0");
    // The first folder fills two places, which moves F9 from index 9 to index 10.
    EXPECT_EQ(list.Line(10), "C:\\F9\\P.JPG1");
    EXPECT_EQ(files.Get(kBackup), JoinLines(lines));
}

TEST(RefreshFolderCandidates, ListingErrorKeepsWhatWasFound) {
    FakeFileSystem files;
    FakeCodePage codePage;
    files.Put("C:\\PICS\\A.JPG", "");
    files.Put("C:\\PICS\\B.JPG", "");
    files.Put("C:\\PICS\\C.JPG", "");
    // The listing breaks off after two names, so C.JPG is never seen; the two found before still
    // form the new list.
    files.FailListingAfter("C:\\PICS\\", 2);
    TSettings settings;
    TCandidateList list = ListOf({"C:\\PICS\\A.JPG2"});
    RefreshFolderCandidates(list, kList, settings, files, codePage);
    std::vector<std::string> expected{"C:\\PICS\\A.JPG2", "C:\\PICS\\B.JPG2"};
    EXPECT_EQ(list.Lines(), expected);
}

TEST(RefreshFolderCandidates, FolderThatCannotBeListedLeavesTheListAlone) {
    for (bool uniFolder : {false, true}) {
        SCOPED_TRACE(uniFolder);
        FakeFileSystem files;
        FakeCodePage codePage;
        const std::string original = "E:\\GONE\\A.JPG1\r\nE:\\GONE\\B.JPG1\r\n";
        files.Put(kList, original);
        // Failing before the first name is treated differently from failing partway: an empty
        // result would wipe the user's entries while a drive is merely absent.
        files.FailListingAfter("E:\\GONE\\", 0);  // the drive is not there
        TSettings settings;
        settings.UniFolder = uniFolder;
        TCandidateList list = ListOf({"E:\\GONE\\A.JPG1", "E:\\GONE\\B.JPG1"});
        RefreshFolderCandidates(list, kList, settings, files, codePage);
        EXPECT_EQ(list.Count(), 2);
        EXPECT_EQ(files.Get(kList), original);
        EXPECT_FALSE(files.Exists(kBackup));
    }
}

}  // namespace
}  // namespace vek
