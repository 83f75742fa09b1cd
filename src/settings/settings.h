#pragma once
// The settings record shared by both programs and its INI file "RIDIVOVU.INI". One key table drives
// the full load and save and the partial readers and writers of the options window and the saver.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/profile.h"
#include "platform/system_parameters.h"
#include "settings/change_order.h"
#include "settings/monitor_choice.h"

namespace vek {

// Opened by its bare name, so it lies in the Windows folder and both programs share it.
inline constexpr char kSettingsFile[] = "RIDIVOVU.INI";
// "設定" as Shift-JIS bytes: existing files carry these bytes whatever the reader's code page.
inline constexpr char kMainSection[] = "\x90\xDD\x92\xE8";
inline constexpr char kChangerSection[] = "VekChanger";
inline constexpr char kPluginSection[] = "SPI";
inline constexpr char kFormatVersion[] = "3.10";
// What FOLDER reads until the changer first runs and writes its data folder: the saver then has no data.
inline constexpr char kNoDataFolder[] = "XXX";

// Indexes of TSettings::PluginFlags. The JPEG flag is not stored: only the plug-in inventory sets it.
enum PluginFlag { kPluginGif, kPluginJpeg, kPluginMag, kPluginPi, kPluginPic, kPluginPic2, kPluginTiff, kPluginXld4 };

// The numbers that the options window's spin edits can show. A value read outside its range is
// brought into it, so that what is saved again is one the window shows as it is.
struct SettingRange {
    int minimum, maximum;
};
inline constexpr SettingRange kIntervalRange{10, 3600};          // WP_C_TM, seconds (a spin edit of step 10)
inline constexpr SettingRange kSlideRange{3, 120};               // SS_C_TM, seconds
inline constexpr SettingRange kTimeOfDayRange{0, 23 * 60 + 59};  // Time_1, Time_2, minutes after midnight

// Field names are the key names of the file.
struct TSettings {
    bool Auto_WP = false;
    bool WP_Mode = false;
    int WP_C_TM = 60;
    int Time_1 = 540;
    int Time_2 = 900;
    ChangeOrder S_F_Flag;  // the order in force (with RandomRound): the buttons and the options window change it
    bool NoRecord = false;
    bool Auto_LADD = true;
    bool Auto_LDel = true;
    bool UseWeekList = false;
    bool AutoRefresh = false;
    bool UniFolder = false;
    std::string JPEGGIF;
    int LastWPS = 0;
    uint8_t Position = 2;
    bool Auto_SS = false;
    int SS_C_TM = 5;
    bool PlayMusic = false;
    bool CP_Check = false;
    uint8_t PortSelect = 63;
    bool ManualDecColor = false;
    bool Center = false;
    std::string Initial;
    bool BMPEXCHANGE = false;
    std::string FOLDER;  // [VekChanger]: the changer's folder, for the saver
    std::string Version = "1.00";
    // [VekChanger]: what several monitors show. A file without the key keeps without it until the
    // choice is changed from the default.
    MonitorChoice Monitors = MonitorChoice::EachOwn;
    bool FullScreenHold = true;  // [VekChanger]: no automatic change while a full-screen program is in front
    bool BatteryHold = false;    // [VekChanger]: no automatic change while the mains is off line
    // [VekChanger]: keys for "次" and "前" from anywhere, as hot-key controls hold them (the virtual key
    // in the low byte, Shift 1, Ctrl 2, Alt 4 and 8 for the arrows' own keys, not the keypad's, in the next);
    // Ctrl+Alt+→ and Ctrl+Alt+←.
    bool HotKeys = false;
    int HotKeyNext = 0x0E27;
    int HotKeyPrevious = 0x0E25;

    int SaverTimeout = 0;  // seconds, the system's screen-saver timeout
    std::array<bool, 8> PluginFlags{};
    // The keys that the screen saver's settings dialog writes too (S_F_Flag, CP_Check, SS_C_TM,
    // PlayMusic, Auto_LDel, RandomRound, in this order), as this record last read or wrote them;
    // nullopt: never.
    std::array<std::optional<std::string>, 6> SaverKeysAsStored{};
};

// Integer values as the file holds them: decimal, "0x"/"0X" (longer than two characters) or "$"
// hexadecimal, a leading minus; nullopt for anything else or a value outside 32 bits.
std::optional<int32_t> ParseIniInteger(const std::string& text);

// The whole record, in the changer's order, and the system's screen-saver timeout. Never fails: a
// missing file or key, or a value that is not a number, gives the default.
void LoadSettings(TSettings& settings, Profile& profile, SystemParameters& system);

// Writes every key in the file's order, leaving out the keys that the file already holds as they
// would be written; the saver's edits are taken first (TakeSaverEdits), then a backward-only order
// becomes forward (ChangeOrder::SettleForSaving). Every write of the settings file here puts all its
// keys in place at once, or none: a refused write throws VekError "RIDIVOVU.INI に書き込めません"
// with the file as it was.
void SaveSettings(TSettings& settings, Profile& profile);

// The options window's ten keys and the later ones of its choices (RandomRound, the monitor choice
// and the rest), written on every close after TakeSaverEdits; S_F_Flag as it is.
void WriteOptionsSettings(TSettings& settings, Profile& profile);

// The screen saver's settings dialog writes its keys while the changer runs. Each of them that this
// record has not changed since it last read or wrote it takes the file's current value, so that the
// changer's writes never undo the saver's settings with a stale copy; one changed here keeps its own.
void TakeSaverEdits(TSettings& settings, Profile& profile);

// The screen saver's keys: its settings dialog reads and writes a few, its slide show reads those and
// PortSelect, its numbers as stored, since it never writes them. FOLDER reads kNoDataFolder when
// missing.
void ReadSaverSettings(TSettings& settings, Profile& profile);
void ReadSlideShowSettings(TSettings& settings, Profile& profile);
void WriteSaverSettings(const TSettings& settings, Profile& profile);

// JPEGGIF read again from the file (the list window does this when the wallpaper is not in its list).
std::string ReadComposedSourcePath(Profile& profile);

}  // namespace vek
