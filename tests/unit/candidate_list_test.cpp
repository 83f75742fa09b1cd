/*
 * Checks the candidate list, the music list, the display mode digits and the list files that hold
 * the entries. A candidate line is a path followed by one mode digit, and the list shows it both
 * as whole lines and as bare paths, which must agree after every change. The list tests make a
 * change and then compare lines, paths and the selected index with what is expected. The file
 * tests run the same lists through a fake file system and code page, so no disk is touched.
 * Shift-JIS names whose trail byte is a backslash or a letter recur, because code that works byte
 * by byte would split or fold them.
 */
#include "candidates/candidate_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "candidates/list_files.h"
#include "candidates/music_list.h"
#include "base/errors.h"
#include "support/fakes.h"

namespace vek {
namespace {

using test::FakeCodePage;
using test::FakeFileSystem;

// Shift-JIS "表" and "ソ": their trail byte is the backslash.
const std::string kHyo = "\x95\x5C";
const std::string kSo = "\x83\x5C";

// Cuts the mode digit off each line and compares the rest with the path at the same index. The
// size check comes first, since the loop indexes both vectors by the count of lines.
void ExpectInStep(const TCandidateList& list) {
    ASSERT_EQ(list.Lines().size(), list.Paths().size());
    for (size_t i = 0; i < list.Lines().size(); ++i)
        EXPECT_EQ(list.Lines()[i].substr(0, list.Lines()[i].size() - 1), list.Paths()[i]) << "entry " << i;
}

TEST(CandidateEntry, SplitsAtTheLastCharacterOnly) {
    // 3 + 296 = 299 characters, longer than Windows' MAX_PATH of 260, so a path cut to that length
    // would show.
    const std::string longPath = "C:\\" + std::string(296, 'X');
    // The last character alone is the mode: the blank in "C:\A.BMP 7" stays in the path, and "4"
    // is an entry with an empty path. A path of nullopt means that the line must be refused, and
    // the mode beside it is then not compared.
    struct Case {
        std::string line;
        std::optional<std::string> path;
        TDisplayMode mode;
    } cases[] = {
        {"C:\\WINDOWS\\CLOUDS.BMP2", "C:\\WINDOWS\\CLOUDS.BMP", TDisplayMode::Stretched},
        {"C:\\PIC1.BMP0", "C:\\PIC1.BMP", TDisplayMode::Centred},
        {"C:\\A.BMP 7", "C:\\A.BMP ", TDisplayMode::BottomRight},
        {"C:\\" + kHyo + "\\" + kSo + ".BMP1", "C:\\" + kHyo + "\\" + kSo + ".BMP", TDisplayMode::Tiled},
        {longPath + "3", longPath, TDisplayMode::Scaled},
        {"4", "", TDisplayMode::TopLeft},
        {"", std::nullopt, {}},
        {"C:\\A.BMP", std::nullopt, {}},
        {"C:\\A.BMP8", "C:\\A.BMP", TDisplayMode::NoPlacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        auto entry = TCandidateEntry::FromLine(c.line);
        // An assertion, because the lines below read both the entry and the expected path.
        ASSERT_EQ(entry.has_value(), c.path.has_value());
        if (!entry) continue;
        EXPECT_EQ(entry->Path, *c.path);
        EXPECT_EQ(entry->Mode, c.mode);
        // Putting the entry together again must give the same line, blank and digit included.
        EXPECT_EQ(entry->Line(), c.line);
    }
}

TEST(DisplayMode, CaptionsAndDigits) {
    EXPECT_STREQ(kDisplayModeCaptions[0], "中央に１つ");
    EXPECT_STREQ(kDisplayModeCaptions[3], "全画面（等比率）");
    EXPECT_STREQ(kDisplayModeCaptions[7], "右下合わせ");
    EXPECT_EQ(ModeDigit(TDisplayMode::BottomLeft), '6');
    // An index counts only the eight captions, 0 to 7, so both neighbours of that range are
    // refused.
    EXPECT_EQ(ModeFromIndex(-1), std::nullopt);
    EXPECT_EQ(ModeFromIndex(8), std::nullopt);
    // '/' and ':' stand just before '0' and just after '9' in ASCII, so a digit range that is one
    // too wide shows here. The digits 8 and 9 are accepted and mean no placement.
    EXPECT_EQ(ModeFromDigit('/'), std::nullopt);
    EXPECT_EQ(ModeFromDigit(':'), std::nullopt);
    EXPECT_EQ(ModeFromDigit('9'), TDisplayMode::NoPlacement);
}

// Goes through Assign, so every line given must end in a mode digit, or VekError is thrown.
TCandidateList ListOf(std::initializer_list<std::string> lines) {
    TCandidateList list;
    list.Assign(lines);
    return list;
}

TEST(CandidateList, EveryChangeKeepsLinesAndPathsInStep) {
    TCandidateList list = ListOf({"C:\\A.BMP0", "C:\\B.JPG2", "C:\\C.GIF5"});
    list.Add({"C:\\D.BMP", TDisplayMode::Tiled});
    ExpectInStep(list);
    EXPECT_EQ(list.Line(3), "C:\\D.BMP1");
    // The added entry is at index 3, so this swaps the first entry with the last, modes and all.
    list.Exchange(0, 3);
    ExpectInStep(list);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{"C:\\D.BMP", "C:\\B.JPG", "C:\\C.GIF", "C:\\A.BMP"}));
    list.Delete(1);
    ExpectInStep(list);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"C:\\D.BMP1", "C:\\C.GIF5", "C:\\A.BMP0"}));
    // This entry already has digit 5, so setting the same mode must leave the line unchanged.
    list.SetMode(1, TDisplayMode::TopRight);
    ExpectInStep(list);
    EXPECT_EQ(list.Line(1), "C:\\C.GIF5");
    list.SetMode(0, TDisplayMode::Scaled);
    EXPECT_EQ(list.Entry(0).Mode, TDisplayMode::Scaled);
    EXPECT_EQ(list.Path(0), "C:\\D.BMP");
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Paths().empty());
    EXPECT_EQ(list.Current(), -1);
}

TEST(CandidateList, ALongListStaysWholeThroughManyDeletesExchangesAndModeChanges) {
    // Enough deletes that the text the deleted entries leave behind is dropped several times.
    std::vector<std::string> model;
    // Numbers from 100000 keep every line the same length, and the modes go round all eight
    // digits: i = 10 gives IMG_100010.JPG2.
    for (int i = 0; i < 3000; ++i)
        model.push_back("C:\\PICTURES\\HOLIDAY\\IMG_" + std::to_string(100000 + i) + ".JPG" +
                        ModeDigit(static_cast<TDisplayMode>(i % 8)));
    TCandidateList list;
    // JoinLines already ends the last line, so the extra line break makes an empty line, which
    // must not become an entry.
    ASSERT_EQ(list.TakeText(JoinLines(model) + "\r\n"), 0u) << "as a list file holds them, an empty line at the end";
    list.Add({"C:\\ADDED.BMP", TDisplayMode::Tiled});
    model.push_back("C:\\ADDED.BMP1");
    // With the added entry the list holds 3001, so this selects the last one.
    list.Select(3000);
    for (int step = 0; step < 2700; ++step) {
        // Multiplying by a prime scatters the deletes over the list yet repeats them exactly on
        // every run. Step 1 finds 3000 entries and deletes 7919 % 3000 = 1919.
        int at = (step * 7919) % static_cast<int>(model.size());
        list.Delete(at);
        model.erase(model.begin() + at);
        if (step % 3 == 0) {
            int other = (at + 11) % static_cast<int>(model.size());
            // The delete may have taken the last entry, which leaves at equal to the new size. The
            // modulo then wraps it to 0, and the model below is swapped by the same rule.
            list.Exchange(at % static_cast<int>(model.size()), other);
            std::swap(model[static_cast<size_t>(at) % model.size()], model[static_cast<size_t>(other)]);
        }
        if (step % 5 == 0) {
            int changed = (at + 3) % static_cast<int>(model.size());
            list.SetMode(changed, TDisplayMode::Scaled);
            // '3' is the digit of Scaled. The model holds whole lines, so only its last character
            // changes.
            model[static_cast<size_t>(changed)].back() = '3';
        }
        // Comparing all lines is slow, so it is done at steps 0, 300 and so on up to 2400, and
        // once more after the loop.
        if (step % 300 == 0) ASSERT_EQ(list.Lines(), model) << "after " << step + 1 << " deletes";
    }
    ASSERT_EQ(list.Lines(), model);
    ExpectInStep(list);
    const std::string& last = model.back();
    // Drops the "C:" and the mode digit, then puts a lower-case drive in front, so Find has to
    // ignore case. For "C:\ADDED.BMP1", 13 characters, substr(2, 10) is "\ADDED.BMP".
    EXPECT_EQ(list.Find("c:" + last.substr(2, last.size() - 3), 932), list.Count() - 1);
    EXPECT_EQ(list.Mode(0), *ModeFromDigit(model.front().back()));
}

TEST(CandidateList, SelectionFollowsItsEntryLikeAListBox) {
    // The selection stays with the entry, not with the index: with 2 selected, deleting entry 0
    // gives 1. Deleting the selected entry gives -1, nothing selected, and does not pass the
    // selection to a neighbour. Selecting past the end also clears it, where other calls with a
    // bad index throw.
    struct Case {
        const char* what;
        int selected;
        std::function<void(TCandidateList&)> change;
        int expected;
    } cases[] = {
        {"select past the end", 1, [](TCandidateList& l) { l.Select(4); }, -1},
        {"select -1", 1, [](TCandidateList& l) { l.Select(-1); }, -1},
        {"delete the selected entry", 2, [](TCandidateList& l) { l.Delete(2); }, -1},
        {"delete before it", 2, [](TCandidateList& l) { l.Delete(0); }, 1},
        {"delete after it", 1, [](TCandidateList& l) { l.Delete(3); }, 1},
        {"exchange it down", 1, [](TCandidateList& l) { l.Exchange(1, 2); }, 2},
        {"exchange it up", 1, [](TCandidateList& l) { l.Exchange(0, 1); }, 0},
        {"exchange others", 3, [](TCandidateList& l) { l.Exchange(0, 1); }, 3},
        {"add", 0,
         [](TCandidateList& l) {
             l.Add({"C:\\E.BMP", TDisplayMode::Centred});
         },
         0},
        {"assign", 2, [](TCandidateList& l) { l.Assign({"C:\\X.BMP0"}); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new list for each case, since the change alters both the entries and the selection.
        TCandidateList list = ListOf({"C:\\A.BMP0", "C:\\B.BMP0", "C:\\C.BMP0", "C:\\D.BMP0"});
        list.Select(c.selected);
        c.change(list);
        EXPECT_EQ(list.Current(), c.expected);
        ExpectInStep(list);
    }
}

TEST(CandidateList, IndexOutsideTheListIsTheListIndexError) {
    TCandidateList list = ListOf({"C:\\A.BMP0"});
    EXPECT_THROW(list.Line(1), VekError);
    EXPECT_THROW(list.Mode(-1), VekError);
    EXPECT_THROW(list.Delete(1), VekError);
    // One valid index is not enough: both ends of an exchange must be in the list.
    EXPECT_THROW(list.Exchange(0, 1), VekError);
    EXPECT_THROW(list.SetMode(2, TDisplayMode::Tiled), VekError);
    EXPECT_THROW(TCandidateList().Path(0), VekError);
    // The first line is good and only the second lacks its digit, so an assignment that took lines
    // one by one would leave a trace.
    EXPECT_THROW(list.Assign({"C:\\A.BMP0", "C:\\NO.BMP"}), VekError);
    EXPECT_EQ(list.Lines(), (std::vector<std::string>{"C:\\A.BMP0"})) << "a refused assignment keeps the list";
}

TEST(CandidateList, FindComparesWholePathsWithoutCase) {
    TCandidateList list =
        ListOf({"C:\\PICS\\A.BMP0", "C:\\PICS\\A.BMP.JPG1", "C:\\" + kHyo + "\\\x83\x61.BMP2", "C:\\PICS\\A.BMP3"});
    // Entries 0 and 3 have the same path and differ only in mode, which Find does not look at.
    EXPECT_EQ(list.Find("c:\\pics\\a.bmp", 932), 0) << "the first of duplicates";
    // Entry 0 is the beginning of this path, and the path searched for next is the beginning of
    // entry 0. Neither may count as a match.
    EXPECT_EQ(list.Find("C:\\PICS\\A.BMP.JPG", 932), 1);
    EXPECT_EQ(list.Find("C:\\PICS\\A.BM", 932), -1);
    // The extension is folded, but the double-byte character before it has to match byte for byte.
    EXPECT_EQ(list.Find("C:\\" + kHyo + "\\\x83\x61.bmp", 932), 2);
    EXPECT_EQ(list.Find("C:\\" + kHyo + "\\\x83\x41.BMP", 932), -1) << "a trail byte is not a letter";
}

TEST(MusicList, BarePathsWithTheSameSelectionRules) {
    TMusicList music;
    // There is no mode digit here: the whole line is the path, so the last character must not be
    // cut off.
    music.Assign({"C:\\MIDI\\A.MID", "D:\\TRACK02.CDA"});
    music.Add("C:\\MIDI\\B1.MID");
    music.Select(2);
    music.Exchange(1, 2);
    EXPECT_EQ(music.Current(), 1);
    EXPECT_EQ(music.Entries(), (std::vector<std::string>{"C:\\MIDI\\A.MID", "C:\\MIDI\\B1.MID", "D:\\TRACK02.CDA"}));
    // The selected entry moves up from 1 to 0, so the next delete of entry 0 removes it and clears
    // the selection.
    music.Delete(0);
    EXPECT_EQ(music.Current(), 0);
    music.Delete(0);
    EXPECT_EQ(music.Current(), -1);
    EXPECT_THROW(music.Entry(1), VekError);
    music.Clear();
    EXPECT_TRUE(music.Empty());
}

TEST(ListFiles, DayIndexTable) {
    const char* expected[] = {"BMP_List.DAT", "Sun_List.Dat", "Mon_List.Dat", "Tue_List.Dat",
                              "Wed_List.Dat", "Thu_List.Dat", "Fri_List.Dat", "Sat_List.Dat"};
    for (int day = 0; day < 8; ++day) EXPECT_EQ(DayListFile(day), expected[day]) << day;
    // A day outside 0 to 7 falls back to the general list.
    EXPECT_EQ(DayListFile(-1), "BMP_List.DAT");
    EXPECT_EQ(DayListFile(8), "BMP_List.DAT");
    LocalTime wednesday;
    wednesday.weekday = 3;
    // Weekdays count from Sunday as 0, while index 0 is the general list, so Wednesday's 3 becomes
    // 4, the index of Wed_List.Dat.
    EXPECT_EQ(TodayIndex(wednesday), 4);
}

TEST(ListFiles, ActiveListIsTodaysFileWhenThereIsOne) {
    FakeFileSystem files;
    LocalTime friday;
    friday.weekday = 5;
    // The file is empty and still chosen below: it is enough that it exists.
    files.Put("C:\\VEK\\Fri_List.Dat", "");
    struct Case {
        bool useWeekList;
        bool fridayFile;
        std::string path;
        int day;
    } cases[] = {
        {false, true, "C:\\VEK\\BMP_List.DAT", kGeneralDay},
        {true, true, "C:\\VEK\\Fri_List.Dat", 6},
        {true, false, "C:\\VEK\\BMP_List.DAT", kGeneralDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useWeekList << c.fridayFile);
        // Nothing puts the file back, so a case without it must come after those that need it.
        if (!c.fridayFile) files.Remove("C:\\VEK\\Fri_List.Dat");
        ActiveListChoice choice = ChooseActiveList(c.useWeekList, friday, "C:\\VEK\\", files);
        EXPECT_EQ(choice.path, c.path);
        EXPECT_EQ(choice.dayIndex, c.day);
    }
}

TEST(ListFiles, CandidateFileRoundTripsByteForByte) {
    FakeFileSystem files;
    FakeCodePage codePage;
    const std::string path = "C:\\VEK\\BMP_List.DAT";
    // These lines are a plain path, one far over 260 characters, one with backslash trail bytes,
    // and one with a blank before the digit that must not be trimmed.
    const std::vector<std::string> lines = {"C:\\PIC1.BMP0", "C:\\" + std::string(298, 'L') + "5",
                                            "C:\\" + kHyo + "\\" + kSo + ".BMP1", "C:\\TRAIL .JPG 2"};
    WriteListFile(files, codePage, path, lines);
    EXPECT_EQ(files.Get(path), JoinLines(lines));
    EXPECT_EQ(files.Get(path).substr(files.Get(path).size() - 2), "\r\n") << "the last line is ended too";
    TCandidateList list;
    LoadCandidateList(list, files, codePage, path);
    EXPECT_EQ(list.Lines(), lines);
    EXPECT_EQ(list.Path(0), "C:\\PIC1.BMP");
    EXPECT_EQ(list.Path(3), "C:\\TRAIL .JPG ");

    WriteListFile(files, codePage, path, {});
    EXPECT_TRUE(files.Exists(path));
    EXPECT_EQ(files.Get(path), "") << "an empty list is an empty file";
    // The list still holds the four entries from before, so loading the empty file must clear
    // them.
    LoadCandidateList(list, files, codePage, path);
    EXPECT_TRUE(list.Empty());
}

TEST(ListFiles, BadOrUnreadableFileLeavesTheListAsItWas) {
    FakeFileSystem files;
    FakeCodePage codePage;
    TCandidateList list;
    list.Assign({"C:\\KEEP.BMP0"});
    list.Select(0);
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::string message;
    } cases[] = {
        {"no mode digit", "C:\\A.BMP0\r\nC:\\B.BMP1\r\nC:\\" + kHyo + ".BMP\r\n",
         "C:\\VEK\\表.BMP の 3 行目に表示方法の数字 (0～7) がありません。"},
        {"no mode digit after an empty line", "C:\\A.BMP0\r\n\r\nC:\\B.BMP\r\n",
         "C:\\VEK\\表.BMP の 3 行目に表示方法の数字 (0～7) がありません。"},
        {"missing", std::nullopt, "C:\\VEK\\表.BMP を読み込めません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "C:\\VEK\\" + kHyo + ".BMP";
        if (c.bytes)
            files.Put(path, *c.bytes);
        else
            files.Remove(path);
        // Caught by hand rather than with EXPECT_THROW, because the text of the message is
        // compared.
        try {
            LoadCandidateList(list, files, codePage, path);
            ADD_FAILURE() << "the load must stop";
        } catch (const VekError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // In the first two cases good lines come before the bad one, and none of them may have
        // reached the list.
        EXPECT_EQ(list.Lines(), (std::vector<std::string>{"C:\\KEEP.BMP0"}));
        EXPECT_EQ(list.Current(), 0);
    }
}

TEST(ListFiles, EmptyLinesAndAByteOrderMarkCarryNoEntry) {
    FakeFileSystem files;
    FakeCodePage codePage;
    const std::string path = "C:\\VEK\\BMP_List.DAT";
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"an editor's empty last line", "C:\\A.BMP0\r\nC:\\B.JPG3\r\n\r\n"},
        {"empty lines between and before", "\r\nC:\\A.BMP0\r\n\r\n\r\nC:\\B.JPG3\r\n"},
        {"bare line feeds", "C:\\A.BMP0\n\nC:\\B.JPG3\n"},
        {"a UTF-8 byte-order mark",
         "\xEF\xBB\xBF"
         "C:\\A.BMP0\r\nC:\\B.JPG3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        files.Put(path, c.bytes);
        TCandidateList list;
        LoadCandidateList(list, files, codePage, path);
        // Every variant must give the same two entries, with no mark left in front of the first
        // path.
        EXPECT_EQ(list.Lines(), (std::vector<std::string>{"C:\\A.BMP0", "C:\\B.JPG3"}));
        ExpectInStep(list);
    }
    // The mark is a literal of its own because a hex escape takes in every hex digit that follows,
    // and the C of "C:" is one.
    files.Put("C:\\VEK\\BGM_List.DAT",
              "\xEF\xBB\xBF"
              "C:\\A1.MID\r\n\r\nD:\\TRACK02.CDA\r\n\r\n");
    TMusicList music;
    LoadMusicList(music, files, codePage, "C:\\VEK\\BGM_List.DAT");
    EXPECT_EQ(music.Entries(), (std::vector<std::string>{"C:\\A1.MID", "D:\\TRACK02.CDA"}));
}

TEST(ListFiles, RefusedWriteKeepsThePreviousFile) {
    FakeFileSystem files;
    FakeCodePage codePage;
    const std::string path = "C:\\VEK\\Sun_List.Dat";
    files.Put(path, "C:\\OLD.BMP0\r\n");
    // Makes both the write and the delete below fail, and the old contents must survive the two.
    files.SetReadOnly(path);
    try {
        WriteListFile(files, codePage, path, {"C:\\NEW.BMP0"});
        ADD_FAILURE() << "the write must be reported";
    } catch (const VekError& e) {
        EXPECT_EQ(std::string(e.what()), "C:\\VEK\\Sun_List.Dat に書き込めません");
    }
    EXPECT_THROW(DeleteListFile(files, codePage, path), VekError);
    EXPECT_EQ(files.Get(path), "C:\\OLD.BMP0\r\n");
    EXPECT_NO_THROW(DeleteListFile(files, codePage, "C:\\VEK\\Mon_List.Dat")) << "nothing to delete is fine";
}

TEST(ListFiles, MusicFileIsTakenWholeAndMayBeMissing) {
    FakeFileSystem files;
    FakeCodePage codePage;
    TMusicList music;
    // Filled beforehand to show that loading replaces the entries. A missing file empties the
    // music list, whereas a missing candidate file throws and leaves its list alone.
    music.Assign({"C:\\OLD.MID"});
    LoadMusicList(music, files, codePage, "C:\\VEK\\BGM_List.DAT");
    EXPECT_TRUE(music.Empty()) << "no music file yet is an empty music list";
    files.Put("C:\\VEK\\BGM_List.DAT", "C:\\MIDI\\A1.MID\r\nD:\\TRACK02.CDA\r\n");
    LoadMusicList(music, files, codePage, "C:\\VEK\\BGM_List.DAT");
    EXPECT_EQ(music.Entries(), (std::vector<std::string>{"C:\\MIDI\\A1.MID", "D:\\TRACK02.CDA"}));
}

}  // namespace
}  // namespace vek
