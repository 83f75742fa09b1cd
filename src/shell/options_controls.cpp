/*
 * Converts the settings into the values of the options window's controls and back. The two
 * functions mirror each other field by field, so a new option needs a line in both. Spin edit
 * values are clamped in both directions, and times are split into hours and minutes for showing
 * and joined again for storing. ControlsToSettings writes into an existing TSettings, so what has
 * no control keeps its value.
 */
#include "shell/options_controls.h"

#include <algorithm>

namespace vek {
namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr int kIntervalStep = 10;

}  // namespace

int ClampToRange(int value, SpinRange range) {
    return std::clamp(value, range.minimum, range.maximum);
}

OptionsControls SettingsToControls(const TSettings& s) {
    OptionsControls c;
    c.CheckBox3 = s.Auto_WP;
    c.RadioButton1 = s.WP_Mode;
    // Time_1 and Time_2 count minutes of the day: 1410 shows as 23 and 30. An hour beyond the day
    // is cut, so 1500 shows as 23 and 0.
    c.SpinEdit4 = ClampToRange(s.Time_1 / kMinutesPerHour, kHourRange);
    c.SpinEdit5 = ClampToRange(s.Time_1 % kMinutesPerHour, kMinuteRange);
    c.SpinEdit6 = ClampToRange(s.Time_2 / kMinutesPerHour, kHourRange);
    c.SpinEdit7 = ClampToRange(s.Time_2 % kMinutesPerHour, kMinuteRange);
    c.SpinEdit3 = ClampToRange(s.WP_C_TM, kIntervalRange);
    c.CheckBox4 = s.NoRecord;
    c.CheckBox6 = s.Auto_LADD;
    c.CheckCenterProb = s.Center;
    c.CB_AutoUpdate = s.AutoRefresh;
    c.CB_UniFolder = s.UniFolder;
    c.CheckBox2 = s.Auto_SS;
    c.SpinEdit1 = ClampToRange(s.SS_C_TM, kSlideRange);
    // Whole minutes only: 90 seconds shows as 1 and is stored back as 60.
    c.SpinEdit2 = ClampToRange(s.SaverTimeout / kSecondsPerMinute, kSaverMinutesRange);
    c.CheckBox7 = s.PlayMusic;
    // The radio items are numbered on their own, so each choice is mapped by name. A choice
    // without a case would leave the default, kOrderItemList.
    switch (s.S_F_Flag.Chosen()) {
        case ChangeOrder::Choice::Random:
            c.RadioGroup1 = kOrderItemRandom;
            break;
        case ChangeOrder::Choice::Round:
            c.RadioGroup1 = kOrderItemRound;
            break;
        case ChangeOrder::Choice::List:
            c.RadioGroup1 = kOrderItemList;
            break;
    }
    c.CheckBox5 = s.Auto_LDel;
    c.RadioGroup2 = s.Position;
    c.ManuDecCheck = s.ManualDecColor;
    c.CB_WeekList = s.UseWeekList;
    c.MonitorGroup = s.Monitors;
    c.CheckBox1 = s.CP_Check;
    c.CheckListBox1 = PortSelectToChecks(s.PortSelect);
    c.CB_FullScreen = s.FullScreenHold;
    c.CB_Battery = s.BatteryHold;
    c.CB_HotKeys = s.HotKeys;
    c.HotKeyNext = s.HotKeyNext;
    c.HotKeyPrevious = s.HotKeyPrevious;
    return c;
}

void ControlsToSettings(const OptionsControls& c, TSettings& s) {
    s.Auto_WP = c.CheckBox3;
    s.WP_Mode = c.RadioButton1;
    s.Time_1 = ClampToRange(c.SpinEdit4, kHourRange) * kMinutesPerHour + ClampToRange(c.SpinEdit5, kMinuteRange);
    s.Time_2 = ClampToRange(c.SpinEdit6, kHourRange) * kMinutesPerHour + ClampToRange(c.SpinEdit7, kMinuteRange);
    // Integer division drops the remainder, so 47 becomes 40. As this follows the clamp, the
    // range's minimum must be a multiple of the step for the result to stay in range.
    s.WP_C_TM = ClampToRange(c.SpinEdit3, kIntervalRange) / kIntervalStep * kIntervalStep;
    s.NoRecord = c.CheckBox4;
    s.Auto_LADD = c.CheckBox6;
    s.Center = c.CheckCenterProb;
    s.AutoRefresh = c.CB_AutoUpdate;
    s.UniFolder = c.CB_UniFolder;
    s.Auto_SS = c.CheckBox2;
    s.SS_C_TM = ClampToRange(c.SpinEdit1, kSlideRange);
    s.SaverTimeout = ClampToRange(c.SpinEdit2, kSaverMinutesRange) * kSecondsPerMinute;
    s.PlayMusic = c.CheckBox7;
    // Any item other than random or round, including -1 for none, counts as list order.
    s.S_F_Flag.Choose(c.RadioGroup1 == kOrderItemRandom  ? ChangeOrder::Choice::Random
                      : c.RadioGroup1 == kOrderItemRound ? ChangeOrder::Choice::Round
                                                         : ChangeOrder::Choice::List);
    s.Auto_LDel = c.CheckBox5;
    // Clamped before narrowing: -1 becomes 0, where the bare cast would give 255.
    s.Position = static_cast<uint8_t>(std::clamp(c.RadioGroup2, 0, 3));
    s.ManualDecColor = c.ManuDecCheck;
    s.UseWeekList = c.CB_WeekList;
    s.Monitors = c.MonitorGroup;
    s.CP_Check = c.CheckBox1;
    s.PortSelect = ChecksToPortSelect(c.CheckListBox1);
    s.FullScreenHold = c.CB_FullScreen;
    s.BatteryHold = c.CB_Battery;
    s.HotKeys = c.CB_HotKeys;
    s.HotKeyNext = c.HotKeyNext;
    s.HotKeyPrevious = c.HotKeyPrevious;
}

std::string PluginScanReport(std::size_t found) {
    if (found == 0) return "plug-in は見つかりませんでした。";
    return "plug-in が " + std::to_string(found) + " 個見つかりました。";
}

}  // namespace vek
