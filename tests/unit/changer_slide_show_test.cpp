/*
 * Checks how the slide show walks a candidate list: which candidate comes first, which ones are
 * passed over or removed, and when the next slide is due. The fixture builds the list and a fake
 * file system from strings of letters. A test sets Auto_LDel and the selection first, then calls
 * Begin, and only then reads slides or ticks. The show works on the fixture's own list, so
 * removals can be seen there.
 */
#include "shell/changer_slide_show.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fakes.h"

namespace vek {
namespace {

// A list of the named candidates; those in `present` have their file.
struct SlideFixture {
    TCandidateList list;
    TSettings settings;
    test::FakeFileSystem files;
    ChangerSlideShow show{list, settings, files};

    // Each letter becomes one list line, a path with a digit behind it: "A" gives "C:\A.BMP0",
    // which Paths() returns as "C:\A.BMP".
    SlideFixture(const std::string& names, const std::string& present) {
        std::vector<std::string> lines;
        for (char c : names) lines.push_back(std::string("C:\\") + c + ".BMP0");
        list.Assign(lines);
        for (char c : present) files.Put(std::string("C:\\") + c + ".BMP", "BM");
    }
    char Slide() const { return show.SlidePath()[3]; }
    // The slides in the order shown: the first, then `count` advances.
    std::string Slides(int count) {
        std::string shown(1, Slide());
        for (int i = 0; i < count && show.AdvanceSlide(); ++i) shown += Slide();
        return shown;
    }
};

TEST(ChangerSlideShow, GoesForwardFromTheSelectedCandidatePassingOverMissingFiles) {
    SlideFixture f("ABC", "AC");
    f.settings.Auto_LDel = false;
    f.list.Select(0);
    ASSERT_TRUE(f.show.Begin());
    // B has no file, so C follows A, and after C the show wraps round to A.
    EXPECT_EQ(f.Slides(4), "ACACA");
    EXPECT_EQ(f.list.Count(), 3) << "without Auto_LDel the missing one stays";
    EXPECT_EQ(f.list.Current(), 0);
}

TEST(ChangerSlideShow, DropsMissingCandidatesWithAutoLDelAndStartsPastAMissingSelection) {
    SlideFixture f("ABCD", "AC");
    f.settings.Auto_LDel = true;
    f.list.Select(1);  // B is missing: the show starts with C
    ASSERT_TRUE(f.show.Begin());
    EXPECT_EQ(f.Slides(3), "CACA");
    EXPECT_EQ(f.list.Paths(), (std::vector<std::string>{"C:\\A.BMP", "C:\\C.BMP"}));
}

TEST(ChangerSlideShow, KeepsWithAutoLDelACandidateThatCannotBeReachedNow) {
    SlideFixture f("ABC", "AC");
    f.settings.Auto_LDel = true;
    // Unreachable is not the same as missing: B is passed over like a missing file, but Auto_LDel
    // must not remove it.
    f.files.SetUnreachable("C:\\B.BMP", "Q:\\ が見つかりません");
    f.list.Select(0);
    ASSERT_TRUE(f.show.Begin());
    EXPECT_EQ(f.Slides(2), "ACA");
    EXPECT_EQ(f.list.Count(), 3);
}

TEST(ChangerSlideShow, AListWithoutAnyFileEndsAfterOnePass) {
    struct Case {
        const char* names;
        bool dropMissing;
    };
    for (Case c : {Case{"", false}, Case{"AB", false}, Case{"AB", true}}) {
        SlideFixture f(c.names, "");
        f.settings.Auto_LDel = c.dropMissing;
        EXPECT_FALSE(f.show.Begin()) << c.names;
        EXPECT_EQ(f.list.Empty(), c.dropMissing || !*c.names) << c.names;
    }
}

TEST(ChangerSlideShow, ASlideIsDueOnceTheIntervalHasPassedEvenWhenItShrank) {
    SlideFixture f("A", "A");
    ASSERT_TRUE(f.show.Begin());
    std::vector<bool> due;
    for (int second = 0; second < 6; ++second) due.push_back(f.show.Tick(3));
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
    // Five ticks are counted without reaching ten. The sixth finds the count already past three,
    // so a test for equality would miss it.
    for (int second = 0; second < 5; ++second) f.show.Tick(10);
    EXPECT_TRUE(f.show.Tick(3)) << "six seconds counted, the interval is now three";
}

}  // namespace
}  // namespace vek
