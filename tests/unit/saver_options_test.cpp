/*
 * Checks the two conversions between the stored settings and the options of the saver:
 * OptionsFromSettings makes an editable copy, the test changes it, and OptionsToSettings puts it
 * into the same TSettings. The write has to go into the settings the copy came from, because the
 * order shares its number with other bits and the options carry only some of the fields.
 */
#include <gtest/gtest.h>

#include "saver/saver_options.h"

namespace vek {
namespace {

// Bit 0 alone decides between random and list order: 4 is shown as list order and choosing random
// gives 5, while 0xFE keeps its seven upper bits and becomes 0xFF.
TEST(SaverOptions, TheOrderIsTheRandomBitAndTheOtherBitsAreKept) {
    struct Case {
        uint8_t stored;
        SaverOrder shown;
        SaverOrder chosen;
        uint8_t written;
    } cases[] = {
        {5, SaverOrder::Random, SaverOrder::ListOrder, 4},       {4, SaverOrder::ListOrder, SaverOrder::Random, 5},
        {4, SaverOrder::ListOrder, SaverOrder::ListOrder, 4},    {3, SaverOrder::Random, SaverOrder::Random, 3},
        {0xFE, SaverOrder::ListOrder, SaverOrder::Random, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        TSettings settings;
        settings.S_F_Flag = ChangeOrder::FromBits(c.stored);
        SaverOptions options = OptionsFromSettings(settings);
        EXPECT_EQ(options.order, c.shown);
        options.order = c.chosen;
        OptionsToSettings(options, settings);
        EXPECT_EQ(settings.S_F_Flag.Bits(), c.written);
    }
}

// The round is a flag beside the bits and goes with the random bit: choosing it on 4 sets bit 0
// too, giving 5 with the flag on. Going from it to plain random clears just the flag; going from 1
// to list order clears both and gives 0.
TEST(SaverOptions, TheShuffledRoundIsShownAndChosenAsTheChangerDoes) {
    struct Case {
        uint8_t stored;
        bool round;
        SaverOrder shown, chosen;
        uint8_t written;
        bool writtenRound;
    } cases[] = {
        {5, true, SaverOrder::Round, SaverOrder::Random, 5, false},
        {4, false, SaverOrder::ListOrder, SaverOrder::Round, 5, true},
        {1, true, SaverOrder::Round, SaverOrder::ListOrder, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.stored));
        TSettings settings;
        settings.S_F_Flag = ChangeOrder::FromBits(c.stored, c.round);
        SaverOptions options = OptionsFromSettings(settings);
        EXPECT_EQ(options.order, c.shown);
        options.order = c.chosen;
        OptionsToSettings(options, settings);
        EXPECT_EQ(settings.S_F_Flag.Bits(), c.written);
        EXPECT_EQ(settings.S_F_Flag.Round(), c.writtenRound);
    }
}

TEST(SaverOptions, TheOtherFourGoBothWaysAndNothingElseChanges) {
    TSettings settings;
    settings.SS_C_TM = 17;
    settings.CP_Check = true;
    settings.PlayMusic = false;
    settings.Auto_LDel = true;
    settings.PortSelect = 12;
    settings.UseWeekList = true;
    SaverOptions options = OptionsFromSettings(settings);
    EXPECT_EQ(options.SS_C_TM, 17);
    EXPECT_TRUE(options.CP_Check);
    EXPECT_FALSE(options.PlayMusic);
    EXPECT_TRUE(options.Auto_LDel);

    // The last four values differ from those set above, so a field that is not written back keeps
    // its old value and fails below.
    options = SaverOptions{SaverOrder::ListOrder, 9, false, true, false};
    OptionsToSettings(options, settings);
    EXPECT_EQ(settings.SS_C_TM, 9);
    EXPECT_FALSE(settings.CP_Check);
    EXPECT_TRUE(settings.PlayMusic);
    EXPECT_FALSE(settings.Auto_LDel);
    EXPECT_EQ(settings.PortSelect, 12);
    EXPECT_TRUE(settings.UseWeekList);
}

}  // namespace
}  // namespace vek
