/*
 * Checks the random order that brings each list entry once a round and records the entries already
 * shown in a round file. Each test builds a candidate list under one short folder, draws steps
 * from it and compares the names, with a real random source where only the rule counts and a fake
 * one where the exact order does. The round file lives in a fake file system, so a test can
 * prepare it, block it, or hand it on to a second round object.
 */
#include "candidates/shuffled_round.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/fakes.h"

namespace vek {
namespace {

constexpr char kRoundPath[] = "C:\\VEK\\VEKROUND.DAT";

TCandidateList ListOf(const std::vector<std::string>& names) {
    TCandidateList list;
    for (const auto& name : names) list.Add({"C:\\P\\" + name, TDisplayMode::Centred});
    return list;
}

// The names of `count` steps.
std::vector<std::string> Steps(ShuffledRound& round, const TCandidateList& list, Random& random, int count) {
    std::vector<std::string> names;
    // "C:\P\" has five characters, so "C:\P\A" gives "A". The list must hold an entry, since Next
    // gives -1 for an empty one.
    for (int i = 0; i < count; ++i) names.push_back(list.Path(round.Next(list, random)).substr(5));
    return names;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ShuffledRound, EveryEntryOnceARoundAndNoRepeatWhereRoundsMeet) {
    test::FakeFileSystem files;
    StdRandom random;
    ShuffledRound round(files, kRoundPath);
    const TCandidateList list = ListOf({"A", "B", "C", "D", "E"});
    std::string last;
    for (int r = 0; r < 20; ++r) {
        SCOPED_TRACE(r);
        std::vector<std::string> names = Steps(round, list, random, 5);
        EXPECT_EQ(Sorted(names), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
        EXPECT_NE(names.front(), last) << "a new round does not begin with the picture just shown";
        last = names.back();
    }
}

TEST(ShuffledRound, TheRoundSurvivesARestartThroughItsFile) {
    test::FakeFileSystem files;
    StdRandom random;
    const TCandidateList list = ListOf({"A", "B", "C", "D", "E"});
    std::vector<std::string> names;
    {
        ShuffledRound before(files, kRoundPath);
        names = Steps(before, list, random, 2);
    }
    // Built only after the first object is gone, so the two names already shown can reach this one
    // through the file alone.
    ShuffledRound after(files, kRoundPath);
    std::vector<std::string> rest = Steps(after, list, random, 3);
    names.insert(names.end(), rest.begin(), rest.end());
    EXPECT_EQ(Sorted(names), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_GE(files.writes, 5) << "each step is kept at once";
}

TEST(ShuffledRound, FollowsEntriesAddedAndRemovedDuringARound) {
    test::FakeFileSystem files;
    test::FakeRandom random;  // always the first not shown
    ShuffledRound round(files, kRoundPath);
    TCandidateList list = ListOf({"A", "B", "C", "D"});
    EXPECT_EQ(Steps(round, list, random, 2), (std::vector<std::string>{"A", "B"}));

    // After these three changes the list is B, D, F and only B has been shown: the next draws are
    // from 2 entries and then from 1.
    list.Delete(0);                               // A, shown, goes
    list.Delete(1);                               // C, not shown yet, goes
    list.Add({"C:\\P\\F", TDisplayMode::Tiled});  // F joins this round
    EXPECT_EQ(Steps(round, list, random, 2), (std::vector<std::string>{"D", "F"}));
    EXPECT_EQ(random.ranges, (std::vector<uint32_t>{4, 3, 2, 1}));
    // The round is over: a new one begins with any entry but F, the picture just shown.
    EXPECT_EQ(Steps(round, list, random, 1), (std::vector<std::string>{"B"}));
    EXPECT_EQ(random.ranges.back(), 2u) << "all but the picture just shown";
}

TEST(ShuffledRound, OneEntryComesEveryTimeAndAnEmptyListGivesNone) {
    test::FakeFileSystem files;
    test::FakeRandom random;
    ShuffledRound round(files, kRoundPath);
    const TCandidateList one = ListOf({"A"});
    // The rule against repeating the last picture must give way here, or a list of one entry would
    // leave nothing to draw.
    EXPECT_EQ(Steps(round, one, random, 3), (std::vector<std::string>{"A", "A", "A"}));
    EXPECT_EQ(round.Next(TCandidateList(), random), -1);
}

TEST(ShuffledRound, AFileThatCannotBeReadOrWrittenStartsAFreshRoundInMemory) {
    test::FakeFileSystem files;
    files.Put(kRoundPath, "C:\\P\\A\r\nC:\\P\\B\r\n");
    files.SetUnreadable(kRoundPath);
    files.SetReadOnly(kRoundPath);
    test::FakeRandom random;
    ShuffledRound round(files, kRoundPath);
    const TCandidateList list = ListOf({"A", "B", "C"});
    // Had the file been read, A and B would count as shown and C would come first.
    EXPECT_EQ(Steps(round, list, random, 3), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(files.writes, 0);
}

TEST(ShuffledRound, ARoundFileOfAnotherListLeavesOnlyWhatThisListHolds) {
    test::FakeFileSystem files;
    files.Put(kRoundPath, "C:\\P\\X\r\nC:\\P\\B\r\n");  // X: of the list of another day
    test::FakeRandom random;
    ShuffledRound round(files, kRoundPath);
    const TCandidateList list = ListOf({"A", "B", "C"});
    // B counts as shown and X matches nothing, so A and C are left. The file then loses X and
    // gains a line for each step.
    EXPECT_EQ(Steps(round, list, random, 2), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(files.Get(kRoundPath), "C:\\P\\B\r\nC:\\P\\A\r\nC:\\P\\C\r\n");
}

}  // namespace
}  // namespace vek
