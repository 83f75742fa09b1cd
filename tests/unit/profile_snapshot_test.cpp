#include "settings/profile_snapshot.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vek {
namespace {

// A profile whose section comes back as the lines given, and whose per-key read names the key it
// was asked for, so a test sees which values came from the snapshot.
class LinesProfile : public Profile {
public:
    explicit LinesProfile(std::optional<std::vector<std::string>> lines) : lines_(std::move(lines)) {}
    std::string ReadString(const std::string&,
                           const std::string&,
                           const std::string& key,
                           const std::string&,
                           size_t) override {
        return "asked " + key;
    }
    std::optional<std::vector<std::string>> ReadSection(const std::string&, const std::string& section) override {
        return section == "S" ? lines_ : std::vector<std::string>{};
    }
    bool WriteString(const std::string&, const std::string&, const std::string&, const std::string&) override {
        return false;
    }
    bool WriteStrings(const std::string&, const std::vector<ProfileWrite>&) override { return false; }

private:
    std::optional<std::vector<std::string>> lines_;
};

TEST(ProfileSnapshot, TakesOnlyPlainLinesAndAsksThePlatformForEveryOtherKey) {
    const struct {
        std::vector<std::string> lines;
        std::string read;  // what reading "Key" gives
    } cases[] = {
        {{"Key=5"}, "5"},
        {{"key=5"}, "5"},  // keys compare without case
        {{"Key="}, ""},
        {{"Other=1", "Key=C:\\A B\\"}, "C:\\A B\\"},
        {{"Key=5", "Key=6"}, "5"},  // the first line of a key is the one read
        {{}, "asked Key"},          // missing: the platform says what that reads as
        {{";Key=5"}, "asked Key"},  // a comment is no line of the key
        {{"Key"}, "asked Key"},     // no value
        {{"Key = 5"}, "asked Key"},
        {{" Key=5"}, "asked Key"},
        {{"Key=5 "}, "asked Key"},
        {{"Key=\"5\""}, "asked Key"},
        {{"Key='5'"}, "asked Key"},
        {{"Key=" + std::string(1024, 'J')}, "asked Key"},  // longer than the read buffer holds
        {{"Key\t=5", "Key=6"}, "asked Key"},               // its first line is not plain
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.empty() ? "(none)" : c.lines.back());
        LinesProfile profile(c.lines);
        ProfileSnapshot snapshot(profile, "F.INI", {"S", "T"});
        EXPECT_EQ(snapshot.ReadString("S", "Key", "", 1024), c.read);
        EXPECT_EQ(snapshot.Holds("S", "Key", c.read), c.read.rfind("asked", 0) != 0);
        EXPECT_EQ(snapshot.ReadString("T", "Key", "", 1024), "asked Key") << "another section";
    }
    LinesProfile refused(std::nullopt);
    ProfileSnapshot snapshot(refused, "F.INI", {"S"});
    EXPECT_EQ(snapshot.ReadString("S", "Key", "", 1024), "asked Key") << "no section handed over";
    EXPECT_FALSE(snapshot.Holds("S", "Key", ""));
}

}  // namespace
}  // namespace vek
