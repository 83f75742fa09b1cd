#pragma once
// What the options window's controls hold, one field per control (named after the control), and the
// rules between it and the settings: the fill clamps every number into its control's range, the read
// takes the numbers back clamped and keeps the order flags that the window does not show.
#include <cstddef>
#include <string>

#include "scheduling/port_monitor.h"
#include "settings/settings.h"

namespace vek {

// Ranges of the spin edits; those of SpinEdit3 (kIntervalRange, step 10) and SpinEdit1 (kSlideRange)
// are the settings' own.
using SpinRange = SettingRange;
inline constexpr SpinRange kHourRange{0, 23}, kMinuteRange{0, 59};
inline constexpr SpinRange kSaverMinutesRange{1, 60};  // SpinEdit2

// Items of the two radio groups.
enum OrderItem : int { kOrderItemRandom = 0, kOrderItemList = 1, kOrderItemRound = 2 };

struct OptionsControls {
    // 壁紙
    bool CheckBox3 = false;     // Auto_WP
    bool RadioButton1 = false;  // at set times (WP_Mode 1); RadioButton2 is its opposite
    int SpinEdit4 = 0, SpinEdit5 = 0, SpinEdit6 = 0, SpinEdit7 = 0;
    int SpinEdit3 = 10;
    bool CheckBox4 = false, CheckBox6 = false, CheckCenterProb = false, CB_AutoUpdate = false, CB_UniFolder = false;
    // ｽｸﾘｰﾝｾｰﾊﾞｰ
    bool CheckBox2 = false;
    int SpinEdit1 = 6, SpinEdit2 = 1;
    bool CheckBox7 = false;
    // 共通
    int RadioGroup1 = kOrderItemList;
    bool CheckBox5 = false;
    int RadioGroup2 = 0;
    bool ManuDecCheck = false, CB_WeekList = false;
    MonitorChoice MonitorGroup = MonitorChoice::EachOwn;
    bool CB_HotKeys = false;                           // HotKeys
    int HotKeyNext = 0x0E27, HotKeyPrevious = 0x0E25;  // as the hot-key controls hold them
    // 変更の停止
    bool CheckBox1 = false;
    PortChecks CheckListBox1{};
    bool CB_FullScreen = true;  // FullScreenHold
    bool CB_Battery = false;    // BatteryHold
};

int ClampToRange(int value, SpinRange range);

// The controls as the window shows them.
OptionsControls SettingsToControls(const TSettings& settings);

// What OK takes back. Random order follows "ランダム" and "ランダム (一巡するまで重複なし)"; the directions stay.
void ControlsToSettings(const OptionsControls& controls, TSettings& settings);

// What "plug-inファイルの調査" says once it has listed the `found` plug-in files.
std::string PluginScanReport(std::size_t found);

}  // namespace vek
