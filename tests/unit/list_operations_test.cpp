/*
 * Checks how the wallpaper candidates and the music list are loaded, saved and matched to the
 * desktop. The active list comes from the weekday's file or the general one, while weekPage edits
 * the file of the day chosen by daySelector. Every operation works on a ListContext that joins the
 * lists, the settings and the fake services. Tests change files or lists, call an operation, and
 * then look at the lists, the file bytes and the message boxes shown.
 */
#include "candidates/list_operations.h"

#include <gtest/gtest.h>

#include "candidates/list_files.h"
#include "base/errors.h"
#include "support/fakes.h"

namespace vek {
namespace {

constexpr int kWednesday = 4;  // day index: 1 is Sunday
const char kGeneral[] = "C:\\VEK\\BMP_List.DAT";
const char kWed[] = "C:\\VEK\\Wed_List.Dat";
const char kMusic[] = "C:\\VEK\\BGM_List.DAT";
// The last character of a line is the display mode's number, so "B.JPG2" is B.JPG with mode 2,
// Stretched. Of the others, 0 is Centred, 1 Tiled, 3 Scaled and 5 TopRight.
const std::string kGeneralLines = "C:\\PICS\\A.BMP0\r\nC:\\PICS\\B.JPG2\r\nC:\\PICS\\C.GIF5\r\nC:\\PICS\\D.BMP3\r\n";
const std::string kWedLines = "C:\\WED\\W1.BMP1\r\nC:\\WED\\W2.JPG4\r\n";

class ListOperations : public ::testing::Test {
protected:
    ListOperations() {
        // The clock counts weekdays from 0 for Sunday and the lists from 1, hence the minus one.
        clock_.now.weekday = kWednesday - 1;
        // Wednesday's file is not put here: without it the day falls back to the general list, and
        // a test that needs it adds it.
        files_.Put(kGeneral, kGeneralLines);
        files_.Put(kMusic, "C:\\MIDI\\A.MID\r\nD:\\TRACK02.CDA\r\n");
    }
    // The context works on the fixture's own members, so a test can make it once, go on changing
    // lists_ or settings_, and read the results from them.
    ListContext Context() { return ListContext{lists_, settings_, composed_, folder_, services_}; }
    static std::vector<std::string> Lines(const std::string& bytes) { return SplitLines(bytes); }

    test::FakeFileSystem files_;
    test::FakeCodePage codePage_;
    test::FakeClock clock_;
    test::FakeProfile profile_;
    test::FakeDesktopRegistry desktop_;
    test::FakeMessageBoxes boxes_;
    // Built from the fakes above it, so it must stay declared after them.
    ListServices services_{files_, codePage_, clock_, profile_, desktop_, boxes_};
    TSettings settings_;
    CandidateLists lists_;
    std::string composed_;
    std::string folder_ = "C:\\VEK\\";
};

TEST_F(ListOperations, ReloadTakesTodaysFileOrTheGeneralList) {
    struct Case {
        bool useWeekList;
        bool wednesdayFile;
        std::string activeFrom;
        int daySelector;
        bool weekListShown;
    } cases[] = {
        {false, true, kGeneralLines, -1, false},
        {true, true, kWedLines, kWednesday, true},
        {true, false, kGeneralLines, kGeneralDay, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("UseWeekList ") + (c.useWeekList ? "on" : "off") +
                     (c.wednesdayFile ? ", Wednesday file" : ", no Wednesday file"));
        lists_ = CandidateLists{};
        settings_.UseWeekList = c.useWeekList;
        // Puts or removes the file each time, because files_ keeps its contents from one case to
        // the next.
        if (c.wednesdayFile)
            files_.Put(kWed, kWedLines);
        else
            files_.Remove(kWed);
        // An edit not yet saved, which the reload has to replace with the file's entries.
        lists_.music.Add("C:\\EDITED.MID");
        auto context = Context();
        ReloadCandidateLists(context);
        EXPECT_EQ(lists_.active.Lines(), Lines(c.activeFrom));
        EXPECT_EQ(lists_.daySelector, c.daySelector);
        EXPECT_EQ(lists_.WeekListShown, c.weekListShown);
        EXPECT_EQ(lists_.music.Entries(), Lines(files_.Get(kMusic))) << "music edits are thrown away";
        // The fake registry holds no wallpaper here, so synchronising falls back to the first
        // entry.
        EXPECT_EQ(lists_.active.Current(), 0) << "the selection is synchronised with the desktop";
        if (c.useWeekList) EXPECT_EQ(lists_.weekPage.Lines(), Lines(c.activeFrom)) << "the page follows the selector";
    }
}

TEST_F(ListOperations, ReloadThatFailsLeavesBothListsAsTheyWere) {
    lists_.active.Add({"C:\\EDITED.BMP", TDisplayMode::Tiled});
    lists_.music.Add("C:\\EDITED.MID");
    // The second line ends without a mode digit. One bad line makes the whole file fail, and the
    // good first line must not reach the active list.
    files_.Put(kGeneral, "C:\\PICS\\A.BMP0\r\nC:\\PICS\\BROKEN.BMP\r\n");
    auto context = Context();
    EXPECT_THROW(ReloadCandidateLists(context), VekError);
    EXPECT_EQ(lists_.active.Lines(), (std::vector<std::string>{"C:\\EDITED.BMP1"}));
    EXPECT_EQ(lists_.music.Entries(), (std::vector<std::string>{"C:\\EDITED.MID"}));

    // The list kept is not the file's: OK asks before it puts it there, even after a reload that read
    // the list and then failed on the music.
    files_.Put(kGeneral, kGeneralLines);
    // Now the general list reads well and the music fails after it, so new lists may be put in
    // place only once both have been read.
    files_.SetUnreadable(kMusic);
    EXPECT_THROW(ReloadCandidateLists(context), VekError);
    files_.SetReadable(kMusic);
    // One answer for each of the two questions; after No to both, nothing is written and the save
    // returns false.
    boxes_.answers = {MessageAnswer::No, MessageAnswer::No};
    EXPECT_FALSE(SaveCandidateLists(context));
    EXPECT_EQ(files_.Get(kGeneral), kGeneralLines);
    EXPECT_EQ(boxes_.shown.size(), 2u) << "the list and the music";

    // A file that does not exist counts as an empty list, unlike one that exists and cannot be
    // read.
    files_.Remove(kGeneral);
    files_.Remove(kMusic);
    ReloadCandidateLists(context);
    EXPECT_TRUE(lists_.active.Empty()) << "nothing saved yet: Cancel gives empty lists, not an error";
    EXPECT_TRUE(lists_.music.Empty());
}

TEST_F(ListOperations, OkWritesTheListsAndAsksWhenAWeekdayListIsShown) {
    struct Case {
        const char* what;
        bool useWeekList;
        bool weekListShown;
        MessageAnswer answer;
        // The question comes only when weekday lists are in use and one is shown; either condition
        // alone saves without asking.
        bool asked;
        std::string generalAfter;  // the general list file after OK
        std::string activeAfter;   // the active list after OK
    } cases[] = {
        {"no weekday lists", false, true, MessageAnswer::Yes, false, kWedLines, kWedLines},
        {"weekday lists, general list shown", true, false, MessageAnswer::Yes, false, kWedLines, kWedLines},
        {"weekday list shown, Yes", true, true, MessageAnswer::Yes, true, kWedLines, kWedLines},
        {"weekday list shown, Cancel", true, true, MessageAnswer::Cancel, true, kGeneralLines, kWedLines},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files and lists_ are set afresh, since the case before may have overwritten the
        // general list.
        files_.Put(kGeneral, kGeneralLines);
        files_.Put(kWed, kWedLines);
        lists_ = CandidateLists{};
        lists_.active.Assign(Lines(kWedLines));  // the day's list, as start-up shows it
        lists_.WeekListShown = c.weekListShown;
        lists_.music.Assign({"C:\\MIDI\\NEW1.MID"});
        settings_.UseWeekList = c.useWeekList;
        boxes_.shown.clear();
        boxes_.answers = {c.answer};
        auto context = Context();
        SaveCandidateLists(context);
        ASSERT_EQ(boxes_.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes_.shown[0].text, "現在表示されている曜日別壁紙候補を、通常の壁紙候補として登録しますか。");
            EXPECT_EQ(boxes_.shown[0].buttons, MessageButtons::YesCancel);
            EXPECT_EQ(boxes_.shown[0].kind, MessageKind::Information);
            EXPECT_EQ(boxes_.shown[0].helpContext, 30);
            EXPECT_EQ(lists_.helpContext, 30);
            // Cleared after Cancel as well as after Yes.
            EXPECT_FALSE(lists_.WeekListShown);
        }
        EXPECT_EQ(files_.Get(kGeneral), c.generalAfter);
        EXPECT_EQ(lists_.active.Lines(), Lines(c.activeAfter));
        // The cases that ask nothing carry Yes too, so the music file is checked in all but the
        // Cancel case.
        if (c.answer == MessageAnswer::Yes) {
            EXPECT_EQ(files_.Get(kMusic), "C:\\MIDI\\NEW1.MID\r\n") << "music entries are saved as shown";
        }
    }
}

TEST_F(ListOperations, OkThatCannotWriteKeepsTheFileAndTheQuestionPending) {
    settings_.UseWeekList = true;
    lists_.WeekListShown = true;
    lists_.active.Assign(Lines(kWedLines));
    files_.SetReadOnly(kGeneral);
    auto context = Context();
    EXPECT_THROW(SaveCandidateLists(context), VekError);
    EXPECT_EQ(files_.Get(kGeneral), kGeneralLines);
    // The flag may be cleared only after the write has succeeded. Were it cleared before, a second
    // OK would find no weekday list shown and replace the general list without asking.
    EXPECT_TRUE(lists_.WeekListShown);
}

TEST_F(ListOperations, EmptyWeekdayListDeletesItsFileAndThatDayFallsBackToTheGeneralList) {
    settings_.UseWeekList = true;
    files_.Put(kWed, kWedLines);
    auto context = Context();
    // Moving the selector to another day loads that day's file into the page.
    SetDaySelector(context, kWednesday);
    EXPECT_EQ(lists_.weekPage.Lines(), Lines(kWedLines));
    lists_.weekPage.Clear();
    // Saving an empty page removes the day's file instead of leaving an empty one, and a missing
    // file is what later makes the day fall back.
    SaveWeekdayList(context);
    EXPECT_FALSE(files_.Exists(kWed));
    EXPECT_TRUE(lists_.active.Empty()) << "the active list is not touched";

    ReloadCandidateLists(context);
    // The fallback moves the selector as well, so the page now edits the general list; this is why
    // the save further down deletes the general file.
    EXPECT_EQ(lists_.daySelector, kGeneralDay);
    EXPECT_EQ(lists_.active.Lines(), Lines(kGeneralLines));

    lists_.weekPage.Clear();
    SaveWeekdayList(context);
    EXPECT_FALSE(files_.Exists(kGeneral)) << "an empty general list saved from the weekday page is deleted too";
}

TEST_F(ListOperations, WeekdayPageFollowsTheDaySelector) {
    files_.Put(kWed, kWedLines);
    auto context = Context();
    struct Case {
        int day;
        std::string page;
        int selectorAfter;
    } cases[] = {
        {kWednesday, kWedLines, kWednesday},       {2, "", 2},  // no Monday file: the page stays empty
        {kGeneralDay, kGeneralLines, kGeneralDay}, {9, kGeneralLines, kGeneralDay},
        {-1, kGeneralLines, kGeneralDay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // An edit that each load must drop, also for a day that has no file to take its place.
        lists_.weekPage.Add({"C:\\EDITED.BMP", TDisplayMode::Centred});
        // 9 and -1 are not days of the week: they load the general list and the selector goes to
        // kGeneralDay. A real day without a file gives an empty page instead.
        LoadWeekdayList(context, c.day);
        EXPECT_EQ(lists_.weekPage.Lines(), Lines(c.page));
        if (c.day != 2 && c.day != kWednesday) EXPECT_EQ(lists_.daySelector, c.selectorAfter);
    }

    SetDaySelector(context, kWednesday);
    lists_.weekPage.Add({"C:\\EDITED.BMP", TDisplayMode::Centred});
    SetDaySelector(context, kWednesday);
    // Two entries from the file and the one added make 3; loading again would have dropped the
    // edit and left 2.
    EXPECT_EQ(lists_.weekPage.Count(), 3) << "setting the value it has does nothing";

    lists_.weekPage.Add({"C:\\NEW.BMP", TDisplayMode::Stretched});
    SaveWeekdayList(context);
    // The unsaved edit is still on the page, so it is written between the file's two lines and the
    // new entry, each with its mode digit.
    EXPECT_EQ(files_.Get(kWed), kWedLines + "C:\\EDITED.BMP0\r\nC:\\NEW.BMP2\r\n");
}

TEST_F(ListOperations, ConfirmingTheDaySaysWhatWasSaved) {
    auto context = Context();
    struct Case {
        int day;
        int entries;
        std::string said;
    } cases[] = {
        {kWednesday, 2, "「水」の壁紙候補を保存しました (2 件)。"},
        {1, 1, "「日」の壁紙候補を保存しました (1 件)。"},
        {kWednesday, 0, "「水」の壁紙候補を空にしました。"},
        {kGeneralDay, 0, "「一般」の壁紙候補を空にしました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        SetDaySelector(context, c.day);
        // Choosing the day may have filled the page from a file: the third case would otherwise
        // start with the two entries saved by the first, and the last with the general list.
        lists_.weekPage.Clear();
        for (int i = 0; i < c.entries; ++i)
            lists_.weekPage.Add({"C:\\P" + std::to_string(i) + ".BMP", TDisplayMode::Centred});
        boxes_.shown.clear();
        SaveWeekdayList(context);
        // The report is the only box; a question would make it two.
        ASSERT_EQ(boxes_.shown.size(), 1u);
        EXPECT_EQ(boxes_.shown[0].kind, MessageKind::Information);
        EXPECT_EQ(boxes_.shown[0].text, c.said);
    }
}

// A day's file that could not be read is never replaced or deleted from its empty page unasked; with
// the user's yes its bytes are kept as ".bak" first.
TEST_F(ListOperations, AnUnreadDayIsReplacedOnlyWithTheUsersYesAndKeptAsABackup) {
    // Lacks the mode digit after the path, so reading the day's list fails.
    const std::string bad = "C:\\WED\\W1.BMP\r\n";
    const char kBackup[] = "C:\\VEK\\Wed_List.bak";
    files_.Put(kWed, bad);
    auto context = Context();
    EXPECT_THROW(SetDaySelector(context, kWednesday), VekError);
    // The page is empty because reading failed, not because the user cleared it, so saving it must
    // not delete the file as an ordinary empty page would.
    EXPECT_TRUE(lists_.weekPage.Empty());

    boxes_.answers = {MessageAnswer::No};
    EXPECT_FALSE(SaveWeekdayList(context));
    // The same question has to come for a page with entries, where saving would replace the file
    // instead of deleting it.
    lists_.weekPage.Add({"C:\\WED\\FIXED.BMP", TDisplayMode::Centred});
    boxes_.answers = {MessageAnswer::No};
    EXPECT_FALSE(SaveWeekdayList(context));
    EXPECT_EQ(files_.Get(kWed), bad);
    EXPECT_FALSE(files_.Exists(kBackup));
    ASSERT_EQ(boxes_.shown.size(), 2u);
    EXPECT_EQ(boxes_.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes_.shown[0].text,
              "C:\\VEK\\Wed_List.Dat の内容は読み込まれていません。今のリストで置き換えますか。\n"
              "元の内容は C:\\VEK\\Wed_List.bak に残します。");

    // Still locked as the user says yes: nothing can be kept, so nothing is replaced.
    files_.SetUnreadable(kWed);
    boxes_.answers = {MessageAnswer::Yes};
    // The backup needs the old bytes, so when they cannot be read the save throws before anything
    // is written, even though the user agreed.
    EXPECT_THROW(SaveWeekdayList(context), VekError);
    EXPECT_FALSE(files_.Exists(kBackup));

    files_.SetReadable(kWed);
    boxes_.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(SaveWeekdayList(context));
    EXPECT_EQ(files_.Get(kWed), "C:\\WED\\FIXED.BMP0\r\n");
    // The backup is the damaged file byte for byte, not the entries that could be read from it.
    EXPECT_EQ(files_.Get(kBackup), bad);
    boxes_.shown.clear();
    EXPECT_TRUE(SaveWeekdayList(context));
    ASSERT_EQ(boxes_.shown.size(), 1u) << "the file now holds what the page shows: no question, the report alone";
    EXPECT_EQ(boxes_.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(ListOperations, ListAccessWithAndWithoutWeekdayLists) {
    files_.Put(kWed, kWedLines);
    struct Case {
        bool useWeekList;
        bool weekPageInFront;
        bool activeEnabled;
        bool shown;
        bool pageReloaded;
    } cases[] = {
        {false, true, true, false, false},
        {true, false, false, true, false},
        {true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useWeekList << c.weekPageInFront);
        lists_ = CandidateLists{};
        // Set directly and not through SetDaySelector, so that the page is not loaded and the edit
        // below is what UpdateListAccess finds.
        lists_.daySelector = kWednesday;
        lists_.weekPage.Add({"C:\\EDITED.BMP", TDisplayMode::Centred});
        settings_.UseWeekList = c.useWeekList;
        auto context = Context();
        // Turning weekday lists on locks the active list and marks the weekday list as shown. The
        // page is read again only when it is in front too, so in the second case the edit
        // survives.
        ListAccess access = UpdateListAccess(context, c.weekPageInFront);
        EXPECT_EQ(access.activeList, c.activeEnabled);
        EXPECT_EQ(access.activeMode, c.activeEnabled);
        EXPECT_TRUE(access.weekList);
        EXPECT_TRUE(access.weekMode);
        EXPECT_EQ(lists_.WeekListShown, c.shown);
        EXPECT_EQ(lists_.weekPage.Lines(), c.pageReloaded ? Lines(kWedLines) : Lines("C:\\EDITED.BMP0\r\n"));
    }
}

// The candidate is looked for by the desktop's wallpaper path, or by the composed source when that
// path is the program's own bitmap. If this misses, the JPEGGIF value in the settings file is
// tried, and after that the first entry is taken. Case does not matter in comparing paths.
TEST_F(ListOperations, SyncSelectsTheDesktopsCandidate) {
    struct Case {
        const char* what;
        std::optional<std::string> wallpaper;
        std::string composed;
        std::optional<std::string> jpeggif;  // in the settings file
        int selected;
        TDisplayMode mode;
        std::string composedAfter;
    } cases[] = {
        {"in the list, other case", "c:\\pics\\b.jpg", "", std::nullopt, 1, TDisplayMode::Stretched, ""},
        {"the composed bitmap", "C:\\VEK\\vektemp.bmp", "c:\\pics\\c.gif", std::nullopt, 2, TDisplayMode::TopRight,
         "c:\\pics\\c.gif"},
        {"not in the list, JPEGGIF is", "C:\\ELSE.BMP", "", "C:\\PICS\\D.BMP", 3, TDisplayMode::Scaled,
         "C:\\PICS\\D.BMP"},
        {"not in the list at all", "C:\\ELSE.BMP", "C:\\OLD.JPG", std::nullopt, 0, TDisplayMode::Centred, ""},
        {"no wallpaper value", std::nullopt, "", std::nullopt, 0, TDisplayMode::Centred, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lists_ = CandidateLists{};
        lists_.active.Assign(Lines(kGeneralLines));
        desktop_.values.clear();
        if (c.wallpaper) desktop_.values["WallPaper"] = *c.wallpaper;
        // A new profile for each case, or the JPEGGIF written for one would still be found by
        // those after it.
        profile_ = test::FakeProfile{};
        if (c.jpeggif) profile_.WriteString(kSettingsFile, kMainSection, "JPEGGIF", *c.jpeggif);
        composed_ = c.composed;
        auto context = Context();
        SyncSelectionToDesktop(context);
        EXPECT_EQ(lists_.active.Current(), c.selected);
        EXPECT_EQ(lists_.activeMode, c.mode);
        // A run counts once whether or not it found the candidate.
        EXPECT_EQ(lists_.SyncCount, 1);
        EXPECT_EQ(composed_, c.composedAfter) << "a miss reads ComposedSourcePath again from the settings file";
    }
}

TEST_F(ListOperations, SyncDoesNothingOnAnEmptyListOrAfterTooManyRuns) {
    desktop_.values["WallPaper"] = "C:\\PICS\\B.JPG";
    auto context = Context();
    SyncSelectionToDesktop(context);
    // An empty list ends the run before it is counted, so it uses up none of the permitted runs.
    EXPECT_EQ(lists_.SyncCount, 0);

    lists_.active.Assign({"C:\\PICS\\A.BMP0", "C:\\PICS\\B.JPG2"});
    // The limit is the number of entries, here 2: a count of 2 still runs and becomes 3, and 3
    // stops the next call.
    lists_.SyncCount = 2;
    SyncSelectionToDesktop(context);
    EXPECT_EQ(lists_.active.Current(), 1) << "SyncCount equal to the count still runs";
    EXPECT_EQ(lists_.SyncCount, 3);
    // Moves the selection off the desktop's candidate, so that a further run would show by
    // bringing it back to 1.
    lists_.active.Select(0);
    SyncSelectionToDesktop(context);
    EXPECT_EQ(lists_.active.Current(), 0);
    EXPECT_EQ(lists_.SyncCount, 3);
}

}  // namespace
}  // namespace vek
