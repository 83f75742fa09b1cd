/*
 * Runs the list window's rules without a window, against a host that stands in for the changer and
 * writes down what it is asked. Tests seed the candidate, weekday or music lists, call the rules
 * and compare return values, list contents, message texts and the recorded requests. The rules
 * reach the lists through the host, so a selection made directly on a list is what the next rule
 * sees. Answers to questions are queued before the rule that asks them.
 */
#include "shell/list_window_rules.h"

#include <gtest/gtest.h>

#include "support/fake_music_device.h"
#include "support/fakes.h"

namespace vek {
namespace {

using namespace test;
using Lines = std::vector<std::string>;

constexpr char kChooseToDelete[] = "削除したいファイルを選んでください。";
constexpr char kChooseToShow[] = "表示したいファイルを選んでください。";

// The changer as the list window sees it, on the fakes: the lists and their services, and what the
// window asked of it.
class FakeListHost : public ListWindowHost {
public:
    ListContext& ListOperations() override { return context; }
    void SetChangeFollower(std::function<void()> follow) override { follower = std::move(follow); }
    void PauseIntervalTimer() override { asked.push_back("pause"); }
    void ResumeIntervalTimer() override { asked.push_back("resume"); }
    // As the changer does, with the desktop's wallpaper at `desktopEntry` of the active list.
    void SyncSelectionToDesktop() override {
        asked.push_back("sync");
        // A negative desktopEntry means the wallpaper is not in the list: the request is still
        // recorded, but the selection stays as it was.
        if (desktopEntry >= 0) lists.active.Select(desktopEntry);
    }
    // Records the path that is current at the moment of the call, so a test can tell which entry
    // was selected when the change was asked for.
    void ChangeWallpaper() override { asked.push_back("change " + lists.active.Path(lists.active.Current())); }
    PreviewPicture ComposePreview(const std::string& path, TDisplayMode mode) override {
        // The recorded text carries the mode as a digit after the path, so a preview in the wrong
        // mode fails as well as one of the wrong file: B centred gives "preview C:\B.BMP0", a
        // tiled entry ends in 1.
        asked.push_back("preview " + TCandidateEntry{path, mode}.Line());
        return {};
    }
    std::optional<Bitmap> ComposeThumbnail(const std::string& path, int, int) override {
        asked.push_back("thumbnail " + path);
        return std::nullopt;
    }
    const std::string& PictureFilter() const override { return filter; }
    void SetInitialFolder(const std::string& folder) override { settings.Initial = folder; }

    FakeFileSystem files;
    FakeCodePage codePage;
    FakeClock clock;
    FakeProfile profile;
    FakeDesktopRegistry registry;
    FakeMessageBoxes boxes;
    // Members are initialised in the order they are declared, so the fakes must stay above
    // services, and the lists, settings, strings and services above context.
    ListServices services{files, codePage, clock, profile, registry, boxes};
    CandidateLists lists;
    TSettings settings;
    std::string composedSource, programFolder = "C:\\VEK\\", filter = "BMP|*.BMP";
    ListContext context{lists, settings, composedSource, programFolder, services};
    std::function<void()> follower;
    int desktopEntry = -1;
    std::vector<std::string> asked;
};

// The window's rules over three candidates A, B, C (centred) on the page "壁紙候補", nothing selected.
struct ListRules {
    ListRules() {
        for (const char* path : {"C:\\A.BMP", "C:\\B.BMP", "C:\\C.BMP"})
            host.lists.active.Add({path, TDisplayMode::Centred});
        // Makes "nothing selected" certain whatever adding did to the selection; the tests of the
        // missing selection messages start from here.
        host.lists.active.Select(-1);
    }
    // Message texts in the order the boxes were shown; an empty result proves that nothing was
    // said.
    Lines Told() const {
        Lines texts;
        for (const auto& box : host.boxes.shown) texts.push_back(box.text);
        return texts;
    }

    // host and device must come before music, and music before rules, because each is handed to
    // the constructor of a later one.
    FakeListHost host;
    FakeMusicDevice device;
    ChangerMusic music{host.lists.music, host.settings, device, host.boxes, 932};
    ListWindowRules rules{host, host.boxes, music};
};

TEST(ListWindowRules, DeletingTakesEverySelectedRowOnlyInMultipleSelectionAndNoneSaysSoOnlyInSingle) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        bool multiple, deleted;
        // Row numbers refer to the list as it was before the deletion. With {0, 2} in multiple
        // selection, A and C go and B is left; taking row 0 first without allowing for the shift
        // would leave C at row 1 and make 2 miss it. In single selection the same {0, 2} removes A
        // only.
        Lines left, told;
    } cases[] = {
        {"single selection, the first row alone", {0, 2}, false, true, {"C:\\B.BMP0", "C:\\C.BMP0"}, {}},
        {"multiple selection, every row", {0, 2}, true, true, {"C:\\B.BMP0"}, {}},
        {"single selection, none", {}, false, false, {"C:\\A.BMP0", "C:\\B.BMP0", "C:\\C.BMP0"}, {kChooseToDelete}},
        {"multiple selection, none", {}, true, false, {"C:\\A.BMP0", "C:\\B.BMP0", "C:\\C.BMP0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListRules f;
        EXPECT_EQ(f.rules.Delete(ListPage::Wallpaper, c.selected, c.multiple), c.deleted);
        EXPECT_EQ(f.host.lists.active.Lines(), c.left);
        EXPECT_EQ(f.Told(), c.told);
    }
    ListRules f;
    f.host.lists.music.Assign({"A.MID", "B.MID"});
    // The page chooses the list: row 1 here is B.MID of the music list, which leaves A.MID.
    EXPECT_TRUE(f.rules.Delete(ListPage::Music, {1}, false));
    EXPECT_EQ(f.host.lists.music.Entries(), (Lines{"A.MID"}));
}

TEST(ListWindowRules, ClearingAsksFirstAndMovingWithoutASelectionSaysSo) {
    ListRules f;
    // Answers are used up in order: the first Clear gets No and must leave all three candidates,
    // the second gets Yes and empties the list.
    f.host.boxes.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(f.rules.Clear(ListPage::Wallpaper));
    EXPECT_EQ(f.host.lists.active.Count(), 3);
    EXPECT_EQ(f.host.boxes.shown.back().buttons, MessageButtons::YesNoDefaultNo) << "No as the default button";
    EXPECT_TRUE(f.rules.Clear(ListPage::Wallpaper));
    EXPECT_TRUE(f.host.lists.active.Empty());

    // A fresh fixture, so that the questions asked by Clear do not appear among the texts that
    // Move is checked for.
    ListRules g;
    EXPECT_FALSE(g.rules.Move(ListPage::Wallpaper, +1));
    EXPECT_EQ(g.Told(), (Lines{"順番を変更したいファイルを選んでください。"}));
    // Row 2 is the last of three, so +1 has nowhere to go. The result is still true, because false
    // stands for the missing selection, and the message count stays at the one from before.
    g.host.lists.active.Select(2);
    EXPECT_TRUE(g.rules.Move(ListPage::Wallpaper, +1)) << "at the end nothing moves, and that is not said";
    EXPECT_EQ(g.Told().size(), 1u);
}

// Showing pauses the interval timer and selects the desktop's candidate; when the list has no current
// entry then, the mode group shows tiled, and otherwise the mode it had.
TEST(ListWindowRules, ShowingWithoutACurrentEntryShowsTiled) {
    for (int desktopEntry : {-1, 1}) {
        SCOPED_TRACE(desktopEntry);
        ListRules f;
        // Stretched is set beforehand so that both outcomes can be told apart: a switch to tiled
        // with no entry, and an untouched mode with entry 1 selected.
        f.host.lists.activeMode = TDisplayMode::Stretched;
        f.host.desktopEntry = desktopEntry;
        const ListAccess access = f.rules.Shown(false);
        EXPECT_TRUE(access.activeList && access.activeMode);
        // The order counts: the timer is paused before the selection is synchronised, and the
        // check of the mode depends on the selection that synchronising leaves.
        EXPECT_EQ(f.host.asked, (Lines{"pause", "sync"}));
        EXPECT_EQ(f.host.lists.activeMode, desktopEntry < 0 ? TDisplayMode::Tiled : TDisplayMode::Stretched);
        f.rules.Closed();
        EXPECT_EQ(f.host.asked.back(), "resume");
    }
}

TEST(ListWindowRules, TheOpenDialogStartsInThePicturesFolderThenWhereItLastTookFiles) {
    ListRules f;
    EXPECT_EQ(f.rules.OpenDialogFolder(), "C:\\WINDOWS\\") << "without a pictures folder";
    f.host.files.picturesFolder = "C:\\USERS\\VEK\\PICTURES\\";
    EXPECT_EQ(f.rules.OpenDialogFolder(), "C:\\USERS\\VEK\\PICTURES\\");
    f.rules.AddChosen(ListPage::Weekday, {"d:\\photos\\sea.jpg", "e:\\other\\sky.jpg"});
    EXPECT_EQ(f.rules.OpenDialogFolder(), "d:\\photos\\");
    EXPECT_EQ(f.host.lists.weekPage.Paths(), (Lines{"D:\\PHOTOS\\SEA.JPG", "E:\\OTHER\\SKY.JPG"}));
    f.rules.AddChosen(ListPage::Wallpaper, {});  // every name refused on the way
    EXPECT_EQ(f.rules.OpenDialogFolder(), "d:\\photos\\");
}

TEST(ListWindowRules, ShowingAndSettingNeedACurrentEntry) {
    ListRules f;
    EXPECT_FALSE(f.rules.EntryToView(ListPage::Wallpaper));
    f.rules.SetAsWallpaper();
    // Both calls give the same text, once each, and neither reaches the host when there is no
    // current entry.
    EXPECT_EQ(f.Told(), (Lines{kChooseToShow, kChooseToShow}));
    EXPECT_TRUE(f.host.asked.empty());

    f.host.lists.active.Select(1);
    f.host.lists.weekPage.Add({"C:\\W.BMP", TDisplayMode::Tiled});
    f.host.lists.weekPage.Select(0);
    for (ListPage page : {ListPage::Wallpaper, ListPage::Weekday}) {
        const std::optional<TCandidateEntry> entry = f.rules.EntryToView(page);
        ASSERT_TRUE(entry);
        f.rules.ComposePreview(*entry);
    }
    // Setting works on the active list whatever page was viewed last: the weekday entry W was
    // previewed just before, yet B is the one changed to.
    f.rules.SetAsWallpaper();
    EXPECT_EQ(f.host.asked, (Lines{"preview C:\\B.BMP0", "preview C:\\W.BMP1", "change C:\\B.BMP"}));
    EXPECT_EQ(f.Told().size(), 2u);
}

TEST(ListWindowRules, ADropOfAKindThatCannotBeUsedIsSaidAndMusicThatIsNotThereToo) {
    ListRules f;
    f.rules.AddDropped(ListPage::Wallpaper, "C:\\NEW.BMP");
    f.rules.AddDropped(ListPage::Wallpaper, "C:\\NEW.PNG");
    // Three candidates and NEW.BMP make four; the refused PNG adds no entry and causes the single
    // warning.
    EXPECT_EQ(f.host.lists.active.Count(), 4);
    ASSERT_EQ(f.host.boxes.shown.size(), 1u);
    EXPECT_EQ(f.host.boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(f.host.boxes.shown[0].text, "使用できないファイル形式です。");

    // The entry is listed and selected, but no such file was put into the fake file system, so
    // playing has to end in the message.
    f.host.lists.music.Assign({"C:\\GONE.MID"});
    f.host.lists.music.Select(0);
    f.rules.PlayMusic();
    EXPECT_EQ(f.Told().back(), "演奏できるファイルがありません。");
}

}  // namespace
}  // namespace vek
