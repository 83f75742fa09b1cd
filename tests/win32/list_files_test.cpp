/*
 * Runs the candidate-list routines and the Win32 file layer beneath them against real files, then
 * checks both the result of each call and what is left on disk. Each test gets an empty scratch
 * folder from the fixture, works in it through one file-system object and one code-page object,
 * and has the folder deleted afterwards. Most checks pair a read of the target's contents with a
 * listing of its folder, so a lost target and a leftover temporary file both show. Paths are ANSI
 * byte strings, and folder strings end in a backslash so that names can be appended directly.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "candidates/list_files.h"
#include "base/ansi_text.h"
#include "base/errors.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_path.h"
#include "platform/win32/win32_code_page.h"
#include "e2e/driver/dos_device.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_temp_files.h"

namespace vek::win32 {
namespace {

// Shift-JIS "表" and "ソ": their trail byte is the backslash.
const std::string kHyo = "\x95\x5C";
const std::string kSo = "\x83\x5C";

// A scratch folder in the prefix's temporary folder, made afresh for each test.
class ListFilesOnWindows : public ::testing::Test {
protected:
    // The tree is removed before it is created because a run that was cut short may have left it
    // behind, and CreateDirectoryA fails on a folder that exists.
    void SetUp() override {
        char temp[MAX_PATH + 1];
        ASSERT_GT(GetTempPathA(MAX_PATH + 1, temp), 0u);
        folder_ = std::string(temp) + "vek_lists\\";
        RemoveTree(folder_);
        ASSERT_TRUE(CreateDirectoryA(folder_.c_str(), nullptr));
    }
    void TearDown() override { RemoveTree(folder_); }

    // Deletes depth first, since RemoveDirectoryW takes only an empty folder. `folder` must end in
    // a backslash, and the recursion ends only because ListFolder leaves out "." and "..". For a
    // folder that does not exist there are no entries and the failed removal is ignored, which
    // SetUp relies on.
    void RemoveTree(const std::string& folder) {
        for (const auto& e : files_.ListFolder(folder + "*").entries) {
            std::string path = folder + e.name;
            if (e.isDirectory) {
                RemoveTree(path + "\\");
            } else {
                // Windows refuses to delete a read-only file, and some tests leave their target
                // read-only, so the attribute is cleared first.
                SetFileAttributesW(WidePath(path).c_str(), FILE_ATTRIBUTE_NORMAL);
                files_.Remove(path);
            }
        }
        RemoveDirectoryW(WidePath(folder).c_str());
    }
    // Names come in the order of the listing, unsorted. The callers here expect a single name; a
    // test that expects several would have to sort them.
    std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : files_.ListFolder(folder + "*.*").entries) names.push_back(e.name);
        return names;
    }

    Win32FileSystem files_;
    Win32CodePage codePage_;
    std::string folder_;
};

TEST_F(ListFilesOnWindows, ListRoundTripsDigitsLongLinesAndShiftJisPaths) {
    // Each line is a path followed by one digit for the display mode. The second has 3 + 292 + 5 =
    // 300 characters, so its path is 299 long, beyond MAX_PATH; the third has backslash bytes that
    // are halves of characters, not separators.
    const std::vector<std::string> lines = {"C:\\PIC1.BMP0", "C:\\" + std::string(292, 'L') + ".BMP5",
                                            "C:\\" + kHyo + "\\" + kSo + ".BMP1"};
    ASSERT_EQ(lines[1].size(), 300u);
    const std::string path = folder_ + kGeneralListFile;
    WriteListFile(files_, codePage_, path, lines);
    EXPECT_EQ(files_.ReadWhole(path), JoinLines(lines));

    TCandidateList list;
    LoadCandidateList(list, files_, codePage_, path);
    EXPECT_EQ(list.Lines(), lines);
    EXPECT_EQ(list.Path(0), "C:\\PIC1.BMP");
    EXPECT_EQ(list.Mode(0), TDisplayMode::Centred);
    EXPECT_EQ(list.Path(1).size(), 299u);
    EXPECT_EQ(list.Path(2), "C:\\" + kHyo + "\\" + kSo + ".BMP");
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{kGeneralListFile})) << "no temporary file is left";
}

// A bytewise search for the last backslash would stop inside "ソ" and return ".BMP" as the file
// name. The six bytes compared at the end are the two of "ソ" and the four of ".BMP".
TEST_F(ListFilesOnWindows, ShiftJisNamesSurviveUpperCasingOnDisk) {
    const std::string sub = folder_ + kHyo + "\\";
    ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr));
    ASSERT_TRUE(files_.ReplaceContents(sub + kSo + ".bmp", "BM"));
    EXPECT_EQ(Names(sub), (std::vector<std::string>{kSo + ".bmp"}));

    std::string upper = UpperAnsi(sub + kSo + ".bmp", codePage_.Number());
    EXPECT_EQ(upper.substr(upper.size() - 6), kSo + ".BMP");
    EXPECT_EQ(ExtractFileName(upper, codePage_.Number()), kSo + ".BMP");
    EXPECT_EQ(ExtractFilePath(upper, codePage_.Number()), UpperAnsi(sub, codePage_.Number()));
    // Holds because Windows looks names up without regard to case; the file on disk is still
    // called ".bmp".
    EXPECT_TRUE(files_.Exists(upper)) << "the upper-cased name still names the file";
    EXPECT_EQ(files_.ReadWhole(upper), "BM");
}

TEST_F(ListFilesOnWindows, RefusedOrInterruptedSaveLeavesThePreviousFile) {
    const std::string path = folder_ + "Sun_List.Dat";
    const std::string previous = "C:\\OLD1.BMP0\r\nC:\\OLD2.JPG3\r\n";
    ASSERT_TRUE(files_.ReplaceContents(path, previous));

    // Interrupted after the temporary file is written: the list is untouched until the commit.
    std::string temp = WriteTempBeside(path, "C:\\NEW.BMP0\r\n");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(ExtractFilePath(temp, codePage_.Number()), folder_) << "written beside the list";
    EXPECT_EQ(files_.ReadWhole(path), previous);
    ASSERT_TRUE(CommitTemp(temp, path));
    EXPECT_EQ(files_.ReadWhole(path), "C:\\NEW.BMP0\r\n");
    EXPECT_FALSE(files_.Exists(temp));

    // The commit above replaced the list, so the old contents are put back before the second half,
    // where the read-only attribute makes Windows refuse both the replacement and the deletion.
    ASSERT_TRUE(files_.ReplaceContents(path, previous));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(WriteListFile(files_, codePage_, path, {"C:\\NEW.BMP0"}), VekError);
    EXPECT_THROW(DeleteListFile(files_, codePage_, path), VekError);
    EXPECT_EQ(files_.ReadWhole(path), previous) << "byte for byte";
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"Sun_List.Dat"})) << "the refused temporary file is gone";
}

TEST_F(ListFilesOnWindows, OnlyOurTemporaryFilesOfAnEndedWriterAreRemoved) {
    std::string live = WriteTempBeside(folder_ + kGeneralListFile, "C:\\NEW.BMP0\r\n");
    ASSERT_FALSE(live.empty());
    std::string liveName = ExtractFileName(live, codePage_.Number());
    EXPECT_EQ(liveName.rfind("BMP_List.DAT.~vek", 0), 0u) << liveName;
    // The writer's process id is part of the temporary name, which is how a cleanup can tell a
    // file still being written from an abandoned one.
    EXPECT_EQ(TempFileWriter(liveName), GetCurrentProcessId());

    const std::string stale = "VEKTEMP.BMP.~vekFFFFFFF0-0001.tmp";  // no process has that id
    // Near misses that must survive, each failing the pattern in its own way: no ".~vek" marker,
    // an id without the second number, no marker again, lower-case hex digits, and no target name
    // before the marker.
    const std::vector<std::string> users = {"vek1A2B.tmp", "notes.~vekABC.tmp", "BMP_List.DAT.tmp",
                                            "VEKTEMP.BMP.~vekfffffff4-0001.tmp", "~vekFFFFFFF0-0001.tmp"};
    for (const std::string& name : users) ASSERT_TRUE(files_.ReplaceContents(folder_ + name, "user's"));
    ASSERT_TRUE(files_.ReplaceContents(folder_ + stale, std::string(4096, 'x')));
    ASSERT_TRUE(files_.Exists(folder_ + stale));
    // Its name fits the pattern fully, so only its being a folder can save it.
    ASSERT_TRUE(CreateDirectoryA((folder_ + "PICS.~vekFFFFFFF0-0002.tmp").c_str(), nullptr));

    RemoveStaleTempFiles(folder_);
    EXPECT_FALSE(files_.Exists(folder_ + stale));
    EXPECT_TRUE(files_.Exists(live)) << "a running writer's file stays";
    for (const std::string& name : users) EXPECT_EQ(files_.ReadWhole(folder_ + name), "user's") << name;
    EXPECT_TRUE(files_.Exists(folder_ + "PICS.~vekFFFFFFF0-0002.tmp")) << "a folder is never ours";
    DeleteFileA(live.c_str());
}

TEST_F(ListFilesOnWindows, TargetHeldOpenByAnotherProgramRefusesTheWriteAndLeavesNoFile) {
    const std::string path = folder_ + "VEKTEMP.BMP";
    const std::string old(13 << 20, 'o');  // large enough to be removed aside when replaced
    ASSERT_TRUE(files_.ReplaceContents(path, old));
    // The sharing mode leaves out FILE_SHARE_DELETE, so while this handle is open nobody can
    // rename, delete or replace the file, though others may still read and write it.
    UniqueFileHandle held(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_FALSE(files_.ReplaceContents(path, "new"));
    // The piecewise route meets the same obstacle only at Commit: creating the replacement and
    // writing to it succeed, because they do not touch the held target.
    std::unique_ptr<ReplacementFile> piecewise = files_.CreateReplacement(path);
    ASSERT_TRUE(piecewise);
    piecewise->WriteAt(0, "new", 3);
    EXPECT_FALSE(piecewise->Commit());
    FinishBackgroundRemovals();
    held.reset();
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"VEKTEMP.BMP"})) << "no file is left per attempt";
    // Compared inside EXPECT_TRUE so that a mismatch does not print 13 MB of text.
    EXPECT_TRUE(files_.ReadWhole(path) == old);
    EXPECT_TRUE(files_.ReplaceContents(path, "new")) << "once it is free the write goes through";
    EXPECT_EQ(files_.ReadWhole(path), "new");
}

TEST_F(ListFilesOnWindows, AFileWrittenInPiecesTakesTheTargetsPlaceOnlyWhenCommitted) {
    const std::string path = folder_ + "VEKTEMP.BMP";
    const std::vector<std::string> onlyTarget{"VEKTEMP.BMP"};
    ASSERT_TRUE(files_.ReplaceContents(path, "old"));
    {
        std::unique_ptr<ReplacementFile> dropped = files_.CreateReplacement(path);
        ASSERT_TRUE(dropped);
        dropped->WriteAt(0, "new", 3);
    }
    EXPECT_EQ(files_.ReadWhole(path), "old") << "dropped without being committed";
    EXPECT_EQ(Names(folder_), onlyTarget) << "and its file is gone";

    // The end first, as bitmap rows come; a large file is flushed on the way, and a large file it
    // replaces is removed aside.
    std::string large(13 << 20, '\0');
    // The pattern repeats every 1280 bytes, and the piece length used below for this size, 340787,
    // is no multiple of that, so a piece written one place off changes the contents.
    for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 / 5);
    // The three rounds replace a small file by a small one, a small one by a large one, and a
    // large one by a large one.
    for (const std::string& contents : {std::string("01234567"), large, large}) {
        std::unique_ptr<ReplacementFile> file = files_.CreateReplacement(path);
        ASSERT_TRUE(file);
        const size_t piece = std::max<size_t>(contents.size() / 40, 4);
        // Walks from the end to the start. The eight-byte text gives pieces of 4, written at 4 and
        // then at 0; the large one gives 40 full pieces and a last one of 8 bytes. Taking the
        // smaller of `end` and `piece` keeps the unsigned subtraction from wrapping below zero.
        for (size_t end = contents.size(); end > 0; end -= std::min(end, piece)) {
            size_t at = end - std::min(end, piece);
            file->WriteAt(at, contents.data() + at, end - at);
        }
        ASSERT_TRUE(file->Commit());
        EXPECT_TRUE(files_.ReadWhole(path) == contents);
        FinishBackgroundRemovals();
        EXPECT_EQ(Names(folder_), onlyTarget) << "the replaced file is gone with all its names";
    }

    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::unique_ptr<ReplacementFile> refused = files_.CreateReplacement(path);
    ASSERT_TRUE(refused);
    refused->WriteAt(0, "x", 1);
    EXPECT_FALSE(refused->Commit());
    EXPECT_TRUE(files_.ReadWhole(path) == large);
    FinishBackgroundRemovals();
    EXPECT_EQ(Names(folder_), onlyTarget) << "the refused file is gone";
}

TEST_F(ListFilesOnWindows, DevicesAreNeverOpenedAsFiles) {
    // Reserved names count in any folder, in either case and with any extension, so COM1.JPG in
    // the scratch folder is still the serial port. COM10 below is an ordinary name, which guards
    // against a check that matches only the prefix.
    for (const std::string& device :
         {std::string("NUL"), folder_ + "COM1.JPG", folder_ + "con.bmp", std::string("\\\\.\\NUL")}) {
        SCOPED_TRACE(device);
        EXPECT_EQ(files_.ReadWhole(device), std::nullopt);
        EXPECT_EQ(files_.OpenForReading(device), nullptr);
    }
    ASSERT_TRUE(files_.ReplaceContents(folder_ + "COM10.JPG", "a file"));
    EXPECT_EQ(files_.ReadWhole(folder_ + "COM10.JPG"), "a file");
    EXPECT_NE(files_.OpenForReading(folder_ + "COM10.JPG"), nullptr);
}

TEST_F(ListFilesOnWindows, PathsLongerThanTheAnsiLimitAreReadWrittenAndListed) {
    // 316 characters, as a deep folder of photos gives them.
    std::string deep = folder_;
    // CreateDirectoryW makes one level at a time, so each is created as it is added. The loop ends
    // with 290 or 291 characters, and the file name takes up the difference to reach 316.
    while (deep.size() < 290) {
        deep += std::string(std::min<size_t>(40, 290 - deep.size()), 'D') + "\\";
        ASSERT_TRUE(CreateDirectoryW(WidePath(deep).c_str(), nullptr));
    }
    const std::string path = deep + std::string(316 - deep.size() - 4, 'P') + ".JPG";
    ASSERT_EQ(path.size(), 316u);
    ASSERT_TRUE(files_.ReplaceContents(path, "picture"));
    EXPECT_TRUE(files_.Exists(path));
    EXPECT_EQ(files_.ReadWhole(path), "picture");
    std::unique_ptr<FileReader> reader = files_.OpenForReading(path);
    ASSERT_NE(reader, nullptr);
    char bytes[16];
    EXPECT_EQ(reader->Read(bytes, sizeof bytes), 7u);
    // Closes the file before it is moved and removed, so that an open handle cannot get in the
    // way.
    reader.reset();
    EXPECT_EQ(Names(deep), (std::vector<std::string>{ExtractFileName(path, codePage_.Number())}));
    EXPECT_TRUE(files_.MoveWithoutReplacing(path, deep + "MOVED.JPG"));
    EXPECT_TRUE(files_.Remove(deep + "MOVED.JPG"));
    EXPECT_FALSE(files_.Exists(deep + "MOVED.JPG"));
}

TEST_F(ListFilesOnWindows, OnlyAPathThatCannotBeReachedSaysWhy) {
    ASSERT_TRUE(files_.ReplaceContents(folder_ + "HERE.JPG", "x"));
    EXPECT_EQ(files_.WhyUnreachable(folder_ + "HERE.JPG"), "");
    EXPECT_EQ(files_.WhyUnreachable(folder_ + "GONE.JPG"), "") << "plainly missing";
    EXPECT_EQ(files_.WhyUnreachable(folder_ + "NO\\FOLDER.JPG"), "");
    // No share answers in the rig, as when the machine that holds the pictures is off.
    std::string why = files_.WhyUnreachable("\\\\NOSERVER\\SHARE\\A.JPG");
    EXPECT_EQ(why.rfind("エラー ", 0), 0u) << why;

    // A drive letter that is not there (an unplugged stick), or whose target is not a folder any more.
    e2e::DosDevice drive("q:");
    // The message repeats the drive as the caller wrote it, so Q: and q: give different texts.
    EXPECT_EQ(files_.WhyUnreachable("Q:\\PICS\\A.JPG"), "Q:\\ が見つかりません");
    EXPECT_EQ(files_.WhyUnreachable("q:\\A.JPG"), "q:\\ が見つかりません");
    drive.Set(e2e::DosDevice::Free);
    EXPECT_EQ(files_.WhyUnreachable("Q:\\PICS\\A.JPG"), "Q:\\ が見つかりません");
}

TEST_F(ListFilesOnWindows, FolderListingAndFileOperations) {
    // An empty folder and a missing one both list no entries; `failed` alone tells them apart.
    EXPECT_TRUE(files_.ListFolder(folder_ + "*.*").entries.empty());
    EXPECT_FALSE(files_.ListFolder(folder_ + "*.*").failed);
    EXPECT_TRUE(files_.ListFolder(folder_ + "NOWHERE\\*.*").failed);

    ASSERT_TRUE(files_.ReplaceContents(folder_ + "A.DAT", "a"));
    ASSERT_TRUE(files_.ReplaceContents(folder_ + "B.DAT", "b"));
    // The target differs from B.DAT only in case, so it counts as taken.
    EXPECT_FALSE(files_.MoveWithoutReplacing(folder_ + "A.DAT", folder_ + "b.dat")) << "a move never replaces";
    EXPECT_TRUE(files_.MoveWithoutReplacing(folder_ + "A.DAT", folder_ + "A.bak"));
    EXPECT_TRUE(files_.Exists(folder_ + "a.BAK"));
    DeleteListFile(files_, codePage_, folder_ + "B.DAT");
    EXPECT_FALSE(files_.Exists(folder_ + "B.DAT"));
    EXPECT_EQ(files_.ReadWhole(folder_ + "B.DAT"), std::nullopt);

    std::string program = files_.ProgramFolder();
    EXPECT_EQ(program.back(), '\\');
    EXPECT_TRUE(files_.Exists(program + "vek_win32_tests.exe"));
    EXPECT_TRUE(files_.Exists(files_.WindowsFolder() + "system.ini") ||
                files_.Exists(files_.WindowsFolder() + "win.ini"));
    EXPECT_TRUE(files_.Exists(files_.SystemFolder() + "kernel32.dll"));
}

}  // namespace
}  // namespace vek::win32
