/*
 * Checks the conversion between stored settings and the values of the options window's controls,
 * in both directions and without a window. Most tests fill a settings object, convert it to
 * controls, change a control as a user would, then convert back and read the stored result. Going
 * to controls, out of range values are clamped; going back, units are restored and values the
 * controls cannot express are dropped or kept from the settings already there. Storing therefore
 * needs a target that holds the earlier settings.
 */
#include "shell/options_controls.h"

#include <gtest/gtest.h>

namespace vek {
namespace {

TEST(OptionsControls, ShowsTimesAndSaverMinutesClampedIntoTheSpinRanges) {
    struct Case {
        int time1, saverSeconds, slideSeconds, interval;
        int hours, minutes, saverMinutes, slide, spinInterval;
    };
    // The hour is clamped after the division, not the whole time before it: 5000 minutes are 83
    // hours and 20 minutes, shown as 23:20, where clamping to the last minute of the day would
    // give 23:59. The other limits seen here are 1 to 60 saver minutes, 3 to 120 for the slide
    // time and 10 to 3600 for the interval.
    const Case cases[] = {
        {540, 60, 6, 60, 9, 0, 1, 6, 60},                // 9:00
        {1439, 30, 2, 5, 23, 59, 1, 3, 10},              // below the ranges: half a minute shows as one
        {5000, 7200, 500, 9999, 23, 20, 60, 120, 3600},  // two hours show as 60 minutes
    };
    for (const Case& c : cases) {
        TSettings s;
        s.Time_1 = c.time1;
        s.SaverTimeout = c.saverSeconds;
        s.SS_C_TM = c.slideSeconds;
        s.WP_C_TM = c.interval;
        OptionsControls shown = SettingsToControls(s);
        EXPECT_EQ(shown.SpinEdit4, c.hours) << c.time1;
        EXPECT_EQ(shown.SpinEdit5, c.minutes) << c.time1;
        EXPECT_EQ(shown.SpinEdit2, c.saverMinutes) << c.saverSeconds;
        EXPECT_EQ(shown.SpinEdit1, c.slide) << c.slideSeconds;
        EXPECT_EQ(shown.SpinEdit3, c.spinInterval) << c.interval;
    }
}

TEST(OptionsControls, StoresTheIntervalInStepsOfTenAndTheTimesAsMinutes) {
    TSettings s;
    // Starting from converted settings gives the controls that are not set below valid values.
    OptionsControls c = SettingsToControls(s);
    c.SpinEdit3 = 25;
    c.SpinEdit4 = 9;
    c.SpinEdit5 = 30;
    c.SpinEdit6 = 40;  // out of range: read as 23
    c.SpinEdit7 = 5;
    c.SpinEdit2 = 2;
    ControlsToSettings(c, s);
    // Steps of ten round down, so 25 becomes 20. The times are hours times 60 plus minutes: 9:30
    // is 570, and the hour 40 read as 23 with 5 minutes gives 1385.
    EXPECT_EQ(s.WP_C_TM, 20);
    EXPECT_EQ(s.Time_1, 570);
    EXPECT_EQ(s.Time_2, 23 * 60 + 5);
    EXPECT_EQ(s.SaverTimeout, 120);
}

// The random flag is the lowest bit of the order. Choosing the list order turns 5 into 4 and
// choosing random turns 4 into 5, while the direction bits above it are carried over from the
// settings.
TEST(OptionsControls, TheOrderGroupSetsOnlyTheRandomFlagOfTheOrder) {
    struct Case {
        int order;
        int shownItem;
        int chosenItem;
        int stored;
    };
    const Case cases[] = {
        {5, kOrderItemRandom, kOrderItemList, 4},  // random and forward, list order chosen
        {2, kOrderItemList, kOrderItemList, 2},    // backward only stays backward
        {4, kOrderItemList, kOrderItemRandom, 5},
    };
    for (const Case& c : cases) {
        TSettings s;
        s.S_F_Flag = ChangeOrder::FromBits(c.order);
        OptionsControls shown = SettingsToControls(s);
        EXPECT_EQ(shown.RadioGroup1, c.shownItem) << c.order;
        shown.RadioGroup1 = c.chosenItem;
        ControlsToSettings(shown, s);
        EXPECT_EQ(s.S_F_Flag.Bits(), c.stored) << c.order;
    }
}

// The round is kept beside the bits, not in them: 5 with and without it shows different items.
// Choosing the round from list order must also set the random bit, 4 to 5, and choosing plain
// random must clear the round but leave 5.
TEST(OptionsControls, TheThirdOrderItemIsTheShuffledRound) {
    struct Case {
        int bits;
        bool round;
        int shownItem, chosenItem;
        int storedBits;
        bool storedRound;
    };
    const Case cases[] = {
        {5, true, kOrderItemRound, kOrderItemList, 4, false},   {4, false, kOrderItemList, kOrderItemRound, 5, true},
        {5, false, kOrderItemRandom, kOrderItemRound, 5, true}, {5, true, kOrderItemRound, kOrderItemRandom, 5, false},
        {2, true, kOrderItemList, kOrderItemList, 2, false},  // a round without random order is no round
    };
    for (const Case& c : cases) {
        // Three rows share the bits 5, so the chosen item is added to the number to tell them
        // apart in a failure.
        SCOPED_TRACE(c.bits * 10 + c.chosenItem);
        TSettings s;
        s.S_F_Flag = ChangeOrder::FromBits(c.bits, c.round);
        OptionsControls shown = SettingsToControls(s);
        EXPECT_EQ(shown.RadioGroup1, c.shownItem);
        shown.RadioGroup1 = c.chosenItem;
        ControlsToSettings(shown, s);
        EXPECT_EQ(s.S_F_Flag.Bits(), c.storedBits);
        EXPECT_EQ(s.S_F_Flag.Round(), c.storedRound);
    }
}

TEST(OptionsControls, PortChecksComeFromTheLowSixBitsAndGoBackAsTheirSum) {
    TSettings s;
    s.PortSelect = 255;
    OptionsControls c = SettingsToControls(s);
    for (bool checked : c.CheckListBox1) EXPECT_TRUE(checked);
    ControlsToSettings(c, s);
    // Only six checks exist, so the two upper bits of 255 are lost on the way back and 63 is
    // stored. Clearing index 5 takes away 32 and leaves 31.
    EXPECT_EQ(s.PortSelect, 63);
    c.CheckListBox1[5] = false;  // LPT2
    ControlsToSettings(c, s);
    EXPECT_EQ(s.PortSelect, 31);
}

TEST(OptionsControls, EveryFlagMakesTheRoundTrip) {
    TSettings s;
    s.Auto_WP = true;
    s.WP_Mode = true;
    s.NoRecord = true;
    s.Auto_LADD = false;
    s.Center = true;
    s.AutoRefresh = true;
    s.UniFolder = true;
    s.Auto_SS = true;
    s.PlayMusic = true;
    s.Auto_LDel = false;
    s.Position = 1;
    s.ManualDecColor = true;
    s.UseWeekList = true;
    s.CP_Check = true;
    // 17 lies inside the slide range, so clamping leaves it alone and it can be compared exactly.
    s.SS_C_TM = 17;
    // Starts from default settings, so a flag set to something other than its default arrives here
    // only if both conversions carry it.
    TSettings back;
    ControlsToSettings(SettingsToControls(s), back);
    back.S_F_Flag = s.S_F_Flag;
    back.SaverTimeout = s.SaverTimeout = 60;
    EXPECT_EQ(back.Auto_WP, s.Auto_WP);
    EXPECT_EQ(back.WP_Mode, s.WP_Mode);
    EXPECT_EQ(back.NoRecord, s.NoRecord);
    EXPECT_EQ(back.Auto_LADD, s.Auto_LADD);
    EXPECT_EQ(back.Center, s.Center);
    EXPECT_EQ(back.AutoRefresh, s.AutoRefresh);
    EXPECT_EQ(back.UniFolder, s.UniFolder);
    EXPECT_EQ(back.Auto_SS, s.Auto_SS);
    EXPECT_EQ(back.PlayMusic, s.PlayMusic);
    EXPECT_EQ(back.Auto_LDel, s.Auto_LDel);
    EXPECT_EQ(back.Position, s.Position);
    EXPECT_EQ(back.ManualDecColor, s.ManualDecColor);
    EXPECT_EQ(back.UseWeekList, s.UseWeekList);
    EXPECT_EQ(back.CP_Check, s.CP_Check);
    EXPECT_EQ(back.SS_C_TM, s.SS_C_TM);
}

}  // namespace
}  // namespace vek
