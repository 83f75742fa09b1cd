#include "settings/settings.h"

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "base/errors.h"
#include "settings/profile_snapshot.h"

namespace vek {

namespace {

// Text values come back through a buffer of this size, so at most 1023 characters.
constexpr size_t kTextBuffer = 1024;

// The kind of random order, a key of its own beside S_F_Flag.
struct OrderRound {};

using Field = std::variant<bool TSettings::*,
                           int TSettings::*,
                           uint8_t TSettings::*,
                           ChangeOrder TSettings::*,
                           MonitorChoice TSettings::*,
                           std::string TSettings::*,
                           PluginFlag,
                           OrderRound>;

// What a number read outside the values that the options window can show becomes.
struct Limit {
    enum Rule { None, Nearest, Default, LowBits } rule = None;
    SettingRange range{};  // for LowBits: the bits of range.maximum are kept
};
constexpr Limit Nearest(SettingRange range) {
    return {Limit::Nearest, range};
}
// For a choice among items, where no item is nearer than another.
constexpr Limit DefaultOutside(int maximum) {
    return {Limit::Default, {0, maximum}};
}

struct SettingKey {
    const char* section;
    const char* key;
    Field field;  // its type is the key's kind: flag, integer, byte (low 8 bits kept), order, text, plug-in flag
    int defaultNumber = 0;
    const char* defaultText = "";
    Limit limit{};
    // A key the file's first version did not have: left out of a file without it while it holds its
    // default, so that such a file stays as it was.
    bool added = false;
};

// Every key of the file, in the order SaveSettings writes them.
const SettingKey kKeys[] = {
    {kMainSection, "Auto_WP", &TSettings::Auto_WP, 0},
    {kMainSection, "Auto_SS", &TSettings::Auto_SS, 0},
    {kMainSection, "S_F_Flag", &TSettings::S_F_Flag, ChangeOrder().Bits()},
    {kMainSection, "WP_Mode", &TSettings::WP_Mode, 0},
    {kMainSection, "CP_Check", &TSettings::CP_Check, 0},
    {kMainSection, "NoRecord", &TSettings::NoRecord, 0},
    {kMainSection, "Position", &TSettings::Position, 2, "", DefaultOutside(3)},  // the four corners
    {kMainSection, "WP_C_TM", &TSettings::WP_C_TM, 60, "", Nearest(kIntervalRange)},
    {kMainSection, "SS_C_TM", &TSettings::SS_C_TM, 5, "", Nearest(kSlideRange)},
    {kMainSection, "Time_1", &TSettings::Time_1, 540, "", Nearest(kTimeOfDayRange)},
    {kMainSection, "Time_2", &TSettings::Time_2, 900, "", Nearest(kTimeOfDayRange)},
    {kMainSection, "PlayMusic", &TSettings::PlayMusic, 0},
    {kMainSection, "Auto_LADD", &TSettings::Auto_LADD, 1},
    {kMainSection, "Auto_LDel", &TSettings::Auto_LDel, 1},
    {kChangerSection, "FOLDER", &TSettings::FOLDER, 0, kNoDataFolder},
    {kMainSection, "BMPEXCHANGE", &TSettings::BMPEXCHANGE, 0},
    {kMainSection, "JPEGGIF", &TSettings::JPEGGIF},
    {kMainSection, "UseWeekList", &TSettings::UseWeekList, 0},
    {kMainSection, "AutoRefresh", &TSettings::AutoRefresh, 0},
    // The eight display modes and the digits 8 and 9 of a candidate that places nothing, which the
    // changer records as it records the others.
    {kMainSection, "LastWPS", &TSettings::LastWPS, 0, "", DefaultOutside(9)},
    {kChangerSection, "Version", &TSettings::Version, 0, "1.00"},
    {kMainSection, "PortSelect", &TSettings::PortSelect, 63, "", {Limit::LowBits, {0, 63}}},  // six ports
    {kMainSection, "ManualDecColor", &TSettings::ManualDecColor, 0},
    {kMainSection, "UniFolder", &TSettings::UniFolder, 0},
    {kMainSection, "Center", &TSettings::Center, 0},
    {kMainSection, "Initial", &TSettings::Initial},
    {kPluginSection, "IFGIF", kPluginGif, 0},
    {kPluginSection, "IFMAG", kPluginMag, 0},
    {kPluginSection, "IFPI", kPluginPi, 0},
    {kPluginSection, "IFPIC", kPluginPic, 0},
    {kPluginSection, "IFPIC2", kPluginPic2, 0},
    {kPluginSection, "IFTIFF", kPluginTiff, 0},
    {kPluginSection, "IFXLD4", kPluginXld4, 0},
    {kChangerSection, "RandomRound", OrderRound{}, 0, "", {}, true},
    {kChangerSection, "Monitors", &TSettings::Monitors, MonitorChoiceNumber(MonitorChoice::EachOwn), "", {}, true},
    {kChangerSection, "FullScreenHold", &TSettings::FullScreenHold, 1, "", {}, true},
    {kChangerSection, "HotKeys", &TSettings::HotKeys, 0, "", {}, true},
    // A key and its four modifier bits (Shift, Ctrl, Alt, extended).
    {kChangerSection, "HotKeyNext", &TSettings::HotKeyNext, 0x0E27, "", {Limit::LowBits, {0, 0x0FFF}}, true},
    {kChangerSection, "HotKeyPrevious", &TSettings::HotKeyPrevious, 0x0E25, "", {Limit::LowBits, {0, 0x0FFF}}, true},
    {kChangerSection, "BatteryHold", &TSettings::BatteryHold, 0, "", {}, true},
};

using KeyList = std::span<const std::string_view>;

// Names in the key lists are checked only here, at run time, so a misspelt one throws on first
// use. The section is not compared: a key name must be unique across all sections of the table.
const SettingKey& Find(std::string_view key) {
    for (const auto& k : kKeys)
        if (key == k.key) return k;
    throw std::logic_error("unknown settings key");
}

// The keys are read from the file itself or, for a whole load, from a snapshot of its sections.
using Reader = std::function<std::string(const SettingKey& k, const char* defaultText)>;

Reader SnapshotReader(ProfileSnapshot& file) {
    // The reader holds a reference, so the snapshot must outlive it.
    return [&file](const SettingKey& k, const char* defaultText) {
        return file.ReadString(k.section, k.key, defaultText, kTextBuffer);
    };
}

Reader FileReader(Profile& profile) {
    return [&profile](const SettingKey& k, const char* defaultText) {
        return profile.ReadString(kSettingsFile, k.section, k.key, defaultText, kTextBuffer);
    };
}

int ReadInteger(const Reader& read, const SettingKey& k) {
    // The empty default makes a missing key parse as nullopt, so missing and malformed values both
    // end at defaultNumber.
    return ParseIniInteger(read(k, "")).value_or(k.defaultNumber);
}

int Limited(const SettingKey& k, int value) {
    const Limit& l = k.limit;
    if (l.rule == Limit::None || (value >= l.range.minimum && value <= l.range.maximum)) return value;
    switch (l.rule) {
        case Limit::Nearest:
            return std::clamp(value, l.range.minimum, l.range.maximum);
        case Limit::LowBits:
            return value & l.range.maximum;
        default:
            return k.defaultNumber;
    }
}

template <class... F>
struct Overload : F... {
    using F::operator()...;
};

// Numbers that are saved again are brought into what the options window shows; a reader that never
// saves may take them as stored.
enum class Numbers { Limited, AsStored };

void ReadKey(TSettings& s, const Reader& read, const SettingKey& k, Numbers numbers = Numbers::Limited) {
    auto number = [&](int value) { return numbers == Numbers::Limited ? Limited(k, value) : value; };
    std::visit(
        Overload{
            [&](bool TSettings::*f) { s.*f = ReadInteger(read, k) != 0; },
            [&](int TSettings::*f) { s.*f = number(ReadInteger(read, k)); },
            [&](uint8_t TSettings::*f) { s.*f = static_cast<uint8_t>(number(ReadInteger(read, k) & 0xFF)); },
            [&](ChangeOrder TSettings::*f) { s.*f = ChangeOrder::FromBits(ReadInteger(read, k), (s.*f).Round()); },
            [&](MonitorChoice TSettings::*f) { s.*f = MonitorChoiceFromNumber(ReadInteger(read, k)); },
            [&](std::string TSettings::*f) { s.*f = read(k, k.defaultText); },
            [&](PluginFlag f) { s.PluginFlags[f] = ReadInteger(read, k) != 0; },
            [&](OrderRound) { s.S_F_Flag = ChangeOrder::FromBits(s.S_F_Flag.Bits(), ReadInteger(read, k) != 0); },
        },
        k.field);
}

std::string ValueText(const TSettings& s, const SettingKey& k) {
    return std::visit(Overload{
                          [&](bool TSettings::*f) { return std::string(s.*f ? "1" : "0"); },
                          [&](int TSettings::*f) { return std::to_string(s.*f); },
                          [&](uint8_t TSettings::*f) { return std::to_string(s.*f); },
                          [&](ChangeOrder TSettings::*f) { return std::to_string((s.*f).Bits()); },
                          [&](MonitorChoice TSettings::*f) { return std::to_string(MonitorChoiceNumber(s.*f)); },
                          [&](std::string TSettings::*f) { return s.*f; },
                          [&](PluginFlag f) { return std::string(s.PluginFlags[f] ? "1" : "0"); },
                          [&](OrderRound) { return std::string(s.S_F_Flag.Round() ? "1" : "0"); },
                      },
                      k.field);
}

void ReadKeys(TSettings& s, const Reader& read, KeyList keys, Numbers numbers = Numbers::Limited) {
    for (auto key : keys) ReadKey(s, read, Find(key), numbers);
}

// Read back for a key that the file does not hold: no value is ever written with it.
constexpr char kAbsent[] = "\x01";

bool LeftOut(const TSettings& s, const SettingKey& k, const Reader& read) {
    return k.added && ValueText(s, k) == std::to_string(k.defaultNumber) && read(k, kAbsent) == kAbsent;
}

ProfileWrite Write(const TSettings& s, const SettingKey& k) {
    return ProfileWrite{k.section, k.key, ValueText(s, k)};
}

// All of them or, when the platform refuses one, none.
void WriteAll(Profile& profile, const std::vector<ProfileWrite>& writes) {
    if (!profile.WriteStrings(kSettingsFile, writes))
        throw VekError(FillTemplate("%s に書き込めません", {kSettingsFile}));
}

void WriteKeys(const TSettings& s, Profile& profile, KeyList keys) {
    std::vector<ProfileWrite> writes;
    for (auto key : keys)
        if (!LeftOut(s, Find(key), FileReader(profile))) writes.push_back(Write(s, Find(key)));
    WriteAll(profile, writes);
}

// The changer's read order. FOLDER is only ever written by the changer: it records where it runs.
constexpr std::string_view kLoadOrder[] = {
    "Auto_WP",        "Auto_SS",    "S_F_Flag",       "WP_Mode",     "CP_Check",    "NoRecord",  "Position",
    "WP_C_TM",        "SS_C_TM",    "Time_1",         "Time_2",      "PlayMusic",   "Auto_LADD", "Auto_LDel",
    "BMPEXCHANGE",    "JPEGGIF",    "UseWeekList",    "AutoRefresh", "LastWPS",     "Version",   "PortSelect",
    "ManualDecColor", "UniFolder",  "Center",         "Initial",     "IFGIF",       "IFMAG",     "IFPI",
    "IFPIC",          "IFPIC2",     "IFTIFF",         "IFXLD4",      "RandomRound", "Monitors",  "FullScreenHold",
    "HotKeys",        "HotKeyNext", "HotKeyPrevious", "BatteryHold",
};

constexpr std::string_view kOptionsWindowKeys[] = {
    "Auto_SS",        "S_F_Flag",    "SS_C_TM",     "CP_Check",       "PlayMusic",   "Auto_LDel",
    "FOLDER",         "BMPEXCHANGE", "UseWeekList", "AutoRefresh",    "RandomRound", "Monitors",
    "FullScreenHold", "HotKeys",     "HotKeyNext",  "HotKeyPrevious", "BatteryHold"};
constexpr std::string_view kSaverReadKeys[] = {"S_F_Flag",  "FOLDER",      "CP_Check",    "SS_C_TM", "PlayMusic",
                                               "Auto_LDel", "UseWeekList", "RandomRound", "Monitors"};
constexpr std::string_view kSaverWriteKeys[] = {"S_F_Flag",  "CP_Check",  "SS_C_TM",
                                                "PlayMusic", "Auto_LDel", "RandomRound"};

// Entry i of the list and entry i of SaverKeysAsStored belong together, so both must have the same
// length and order.
static_assert(std::size(kSaverWriteKeys) == std::tuple_size_v<decltype(TSettings::SaverKeysAsStored)>);

// What this record holds for the saver's keys: its value texts, in the order of SaverKeysAsStored.
void NoteSaverKeys(TSettings& s) {
    for (size_t i = 0; i < std::size(kSaverWriteKeys); ++i)
        s.SaverKeysAsStored[i] = ValueText(s, Find(kSaverWriteKeys[i]));
}

void TakeSaverEditsFrom(TSettings& s, const Reader& read) {
    for (size_t i = 0; i < std::size(kSaverWriteKeys); ++i) {
        const SettingKey& k = Find(kSaverWriteKeys[i]);
        std::optional<std::string>& stored = s.SaverKeysAsStored[i];
        // With "4" noted and 4 in the record, a 1 now in the file is taken. Had the record been
        // changed to 5 meanwhile, its text would differ from the note and 5 would stay.
        if (!stored || ValueText(s, k) != *stored) continue;  // never read, or changed here: ours stands
        ReadKey(s, read, k);
        // The note is the record's own text, not the file's: "0x5" is noted as "5", otherwise the
        // next comparison would mistake it for a change made here.
        stored = ValueText(s, k);
    }
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a character that IsHexDigit accepted. Digits sort below letters, and setting bit 0x20
// folds upper case to lower: 'B' becomes 'b', giving 1 + 10 = 11.
int HexValue(char c) {
    if (c <= '9') return c - '0';
    return (c | 0x20) - 'a' + 10;
}

}  // namespace

std::optional<int32_t> ParseIniInteger(const std::string& text) {
    std::string_view digits = text;
    bool negative = false;
    bool hex = false;
    // This prefix is looked for only at the very start, so "-0x10" fails at the 'x', while "-$10"
    // gives -16.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        hex = true;
        digits.remove_prefix(2);
    } else {
        // A plus sign is taken too: hand-edited files that the earlier reader accepted keep working.
        negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        hex = !digits.empty() && digits[0] == '$';
        if (hex) digits.remove_prefix(1);
    }
    if (digits.empty()) return std::nullopt;

    uint64_t value = 0;
    for (char c : digits) {
        if (hex ? !IsHexDigit(c) : !(c >= '0' && c <= '9')) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint64_t>(hex ? HexValue(c) : c - '0');
        // Checking after every digit keeps the next multiplication far inside 64 bits, however
        // long the text is.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    if (hex) {
        // Hexadecimal spans all 32 bits: "$FFFFFFFF" is -1.
        auto bits = static_cast<uint32_t>(value);
        // Negating as unsigned wraps without overflow: "-$1" becomes 0xFFFFFFFF, which is -1.
        return static_cast<int32_t>(negative ? 0u - bits : bits);
    }
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not. The
    // negation below runs in 64 bits because 2147483648 does not fit in an int32_t.
    if (value > (negative ? 0x80000000ull : 0x7FFFFFFFull)) return std::nullopt;
    return static_cast<int32_t>(negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value));
}

void LoadSettings(TSettings& settings, Profile& profile, SystemParameters& system) {
    ProfileSnapshot file(profile, kSettingsFile, {kMainSection, kChangerSection, kPluginSection});
    ReadKeys(settings, SnapshotReader(file), kLoadOrder);
    // No key fills this flag, so without the reset a value already in the record would survive the
    // load.
    settings.PluginFlags[kPluginJpeg] = false;
    // From here on, a difference between record and note means a change made by this program.
    NoteSaverKeys(settings);
    settings.SaverTimeout = system.ScreenSaverTimeout();
}

void SaveSettings(TSettings& settings, Profile& profile) {
    // The file as it is now: a key that it already holds as it would be written is left alone, since
    // its write would change nothing (the close after a quick change saves a second time).
    ProfileSnapshot file(profile, kSettingsFile, {kMainSection, kChangerSection, kPluginSection});
    TakeSaverEditsFrom(settings, SnapshotReader(file));
    settings.S_F_Flag.SettleForSaving();
    settings.Version = kFormatVersion;
    std::vector<ProfileWrite> writes;
    for (const auto& k : kKeys) {
        if (!file.Holds(k.section, k.key, ValueText(settings, k)) && !LeftOut(settings, k, SnapshotReader(file)))
            writes.push_back(Write(settings, k));
    }
    if (!writes.empty()) WriteAll(profile, writes);
    NoteSaverKeys(settings);
}

void WriteOptionsSettings(TSettings& settings, Profile& profile) {
    // Taking the edits first matters because the list below includes all five shared keys and
    // writes them unconditionally.
    TakeSaverEdits(settings, profile);
    WriteKeys(settings, profile, kOptionsWindowKeys);
    NoteSaverKeys(settings);
}

void TakeSaverEdits(TSettings& settings, Profile& profile) {
    TakeSaverEditsFrom(settings, FileReader(profile));
}

void ReadSaverSettings(TSettings& settings, Profile& profile) {
    // The notes are not filled here: in a record read only this way they stay nullopt, and
    // TakeSaverEdits would leave it as it is.
    ReadKeys(settings, FileReader(profile), kSaverReadKeys);
}

void ReadSlideShowSettings(TSettings& settings, Profile& profile) {
    // The slide show only shows: a hand-made interval below the dialog's least (one second) stands.
    ReadKeys(settings, FileReader(profile), kSaverReadKeys, Numbers::AsStored);
    ReadKey(settings, FileReader(profile), Find("PortSelect"), Numbers::AsStored);
}

void WriteSaverSettings(const TSettings& settings, Profile& profile) {
    WriteKeys(settings, profile, kSaverWriteKeys);
}

std::string ReadComposedSourcePath(Profile& profile) {
    // A scratch record, so the caller's settings are untouched; only JPEGGIF is read into it, and
    // a missing key gives an empty string.
    TSettings s;
    ReadKey(s, FileReader(profile), Find("JPEGGIF"));
    return s.JPEGGIF;
}

}  // namespace vek
