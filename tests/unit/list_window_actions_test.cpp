/*
 * Checks the edits the list window makes to candidate lists without opening a window: storing
 * names, accepting drops, deleting, moving, choosing a mode, and deciding what a click or a list
 * change does to the display. The editing functions work directly on a CandidateLists, and the
 * page argument picks which of its lists an edit goes to. Modes show as the digit at the end of a
 * line, while music entries have none.
 */
#include "shell/list_window_actions.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

using Lines = std::vector<std::string>;

// Code page 932 is Shift-JIS, where 95 5C is one character whose second byte equals a backslash.
// Read byte by byte, it and the separator after it would look like a doubled separator, so the
// scan has to go by characters.
TEST(ListWindowNames, UpperCaseAndTheDoubledSeparatorOnlyAfterADriveRoot) {
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {
        {"C:\\\\SEA.JPG", "C:\\SEA.JPG"},
        {"c:\\pics\\sea.jpg", "C:\\PICS\\SEA.JPG"},
        {"\\\\S\\PICS\\A.BMP", "\\\\S\\PICS\\A.BMP"},  // a one-letter server keeps its separators
        {"\\\\SERVER\\\\A.BMP", "\\\\SERVER\\\\A.BMP"},
        {"C:\\\x95\x5C\\a.bmp", "C:\\\x95\x5C\\A.BMP"},  // the trail byte of a Shift-JIS character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddedName(c.name, 932), c.stored);
    }
}

TEST(ListWindowAdd, CandidatesTakeTheirPagesModeAndMusicNone) {
    CandidateLists lists;
    lists.activeMode = TDisplayMode::Stretched;
    lists.weekMode = TDisplayMode::TopRight;
    AddNames(lists, ListPage::Wallpaper, {"C:\\A.BMP", "c:\\b.jpg"}, 932);
    AddNames(lists, ListPage::Weekday, {"C:\\W.BMP"}, 932);
    AddNames(lists, ListPage::Music, {"c:\\m\\song.mid"}, 932);
    EXPECT_EQ(lists.active.Lines(), (Lines{"C:\\A.BMP2", "C:\\B.JPG2"}));
    EXPECT_EQ(lists.weekPage.Lines(), (Lines{"C:\\W.BMP5"}));
    EXPECT_EQ(lists.music.Entries(), (Lines{"C:\\M\\SONG.MID"}));
}

// Music files go to the music list even when a picture page is in front. Pictures go to the page
// in front, or to the active list when that is the music page. The extension comes from the last
// path part, so the dot in MY.PICS does not count and a bare C:\BMP is refused.
TEST(ListWindowDrop, ByExtensionWhateverPageIsInFront) {
    struct Case {
        ListPage page;
        const char* name;
        bool accepted;
        Lines active, week, music;
    } cases[] = {
        {ListPage::Music, "c:\\a.bmp", true, {"C:\\A.BMP0"}, {}, {}},
        {ListPage::Weekday, "C:\\SONG.MID", true, {}, {}, {"C:\\SONG.MID"}},
        {ListPage::Wallpaper, "D:\\Track02.cda", true, {}, {}, {"D:\\TRACK02.CDA"}},
        {ListPage::Weekday, "C:\\P\\X.JPEG", true, {}, {"C:\\P\\X.JPEG1"}, {}},
        {ListPage::Wallpaper, "C:\\MY.PICS\\A.BMP", true, {"C:\\MY.PICS\\A.BMP0"}, {}, {}},
        {ListPage::Wallpaper, "C:\\A.PNG", false, {}, {}, {}},
        {ListPage::Wallpaper, "C:\\BMP", false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CandidateLists lists;
        // Differs from the active list's mode, so the digit shows whose mode was used.
        lists.weekMode = TDisplayMode::Tiled;
        EXPECT_EQ(AddDroppedFile(lists, c.page, c.name, 932), c.accepted);
        EXPECT_EQ(lists.active.Lines(), c.active);
        EXPECT_EQ(lists.weekPage.Lines(), c.week);
        EXPECT_EQ(lists.music.Entries(), c.music);
    }
}

CandidateLists WithWeekPage(int count) {
    CandidateLists lists;
    for (int i = 0; i < count; ++i) lists.weekPage.Add({"C:\\W" + std::to_string(i) + ".BMP", TDisplayMode::Centred});
    return lists;
}

TEST(ListWindowEdit, DeletingSelectedEntriesRemovesExactlyThoseAndTheirLines) {
    CandidateLists lists = WithWeekPage(5);
    // The rows are unsorted and count from before the deletion. Removing row 0 first would shift
    // W3 to row 2, so the order of removal matters.
    DeleteEntries(lists, ListPage::Weekday, {3, 0, 1});
    EXPECT_EQ(lists.weekPage.Lines(), (Lines{"C:\\W2.BMP0", "C:\\W4.BMP0"}));
    EXPECT_EQ(lists.weekPage.Paths(), (Lines{"C:\\W2.BMP", "C:\\W4.BMP"}));
}

// The result is false when nothing is selected. At either end it is true although the entry stays
// put.
TEST(ListWindowEdit, UpAndDownMoveTheSelectionWithTheEntryAndStopAtTheEnds) {
    CandidateLists lists = WithWeekPage(3);
    EXPECT_FALSE(MoveSelected(lists, ListPage::Weekday, -1));  // nothing selected
    lists.weekPage.Select(0);
    EXPECT_TRUE(MoveSelected(lists, ListPage::Weekday, -1));
    EXPECT_EQ(lists.weekPage.Path(0), "C:\\W0.BMP");
    EXPECT_TRUE(MoveSelected(lists, ListPage::Weekday, +1));
    EXPECT_EQ(lists.weekPage.Paths(), (Lines{"C:\\W1.BMP", "C:\\W0.BMP", "C:\\W2.BMP"}));
    EXPECT_EQ(lists.weekPage.Current(), 1);
    lists.weekPage.Select(2);
    EXPECT_TRUE(MoveSelected(lists, ListPage::Weekday, +1));
    EXPECT_EQ(lists.weekPage.Path(2), "C:\\W2.BMP");
    lists.music.Assign({"A.MID", "B.MID"});
    lists.music.Select(1);
    MoveSelected(lists, ListPage::Music, -1);
    EXPECT_EQ(lists.music.Entries(), (Lines{"B.MID", "A.MID"}));
}

TEST(ListWindowMode, WithNoSelectionTheDesktopsCandidateIsSelectedFirstAndTakesTheMode) {
    CandidateLists lists;
    lists.active.Add({"C:\\A.BMP", TDisplayMode::Centred});
    lists.active.Add({"C:\\B.BMP", TDisplayMode::Tiled});
    int syncs = 0;
    // Sets the mode to Tiled along with the selection, so ChooseMode must apply Scaled after
    // calling it, or the choice would be lost.
    auto sync = [&] {
        ++syncs;
        lists.active.Select(1);
        lists.activeMode = TDisplayMode::Tiled;
    };
    ChooseMode(lists, ListPage::Wallpaper, TDisplayMode::Scaled, sync);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(lists.active.Lines(), (Lines{"C:\\A.BMP0", "C:\\B.BMP3"}));
    EXPECT_EQ(lists.activeMode, TDisplayMode::Scaled);

    CandidateLists empty;
    // An empty list has nothing to select, so the sync is skipped, but the page's mode still
    // changes and applies to names added later.
    ChooseMode(empty, ListPage::Wallpaper, TDisplayMode::Scaled, sync);  // no error, nothing to change
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(empty.activeMode, TDisplayMode::Scaled);
}

// The row a click leaves current is the one the box's caret is on when it is selected.
TEST(ListWindowSelection, TheCaretWhenSelectedElseTheFirstSelectedRow) {
    EXPECT_EQ(SelectionCurrent(2, {0, 2, 3}), 2);
    EXPECT_EQ(SelectionCurrent(1, {0, 2, 3}), 0) << "a Ctrl click took the caret's row out";
    EXPECT_EQ(SelectionCurrent(0, {}), -1);
}

// Rows are compared as well as the selection. In the last case row 1 equals the list's current
// index, but the page still shows GONE.BMP there, so only a refill puts B.BMP on that row.
TEST(ListWindowFollow, ThePageActsOnlyWhenTheChangeMovedOrDroppedWhatItShows) {
    TCandidateList active;
    for (const char* path : {"C:\\A.BMP", "C:\\B.BMP", "C:\\C.BMP"}) active.Add({path, TDisplayMode::Centred});
    active.Select(1);
    const Lines shown = active.Paths();
    struct Case {
        const char* what;
        Lines rows;
        int shownCurrent;
        ActiveListFollow step;
    } cases[] = {
        {"the same entry set again, a multiple selection holding it", shown, 1, ActiveListFollow::None},
        {"the current entry moved", shown, 0, ActiveListFollow::Select},
        {"nothing was selected", shown, -1, ActiveListFollow::Select},
        {"a gone picture was dropped",
         {"C:\\A.BMP", "C:\\GONE.BMP", "C:\\B.BMP", "C:\\C.BMP"},
         1,
         ActiveListFollow::Refill},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FollowActiveList(c.rows, c.shownCurrent, active), c.step);
    }
}

}  // namespace
}  // namespace vek
