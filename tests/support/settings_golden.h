#pragma once
// RIDIVOVU.INI as the changer writes it from the defaults: every key, "[設定]" in Shift-JIS bytes.
// Shared by the unit tests (through the fake profile) and the Wine tests (the real profile functions).
namespace vek::test {

inline constexpr char kDefaultSettingsIni[] =
    "[\x90\xDD\x92\xE8]\r\n"
    "Auto_WP=0\r\n"
    "Auto_SS=0\r\n"
    "S_F_Flag=4\r\n"
    "WP_Mode=0\r\n"
    "CP_Check=0\r\n"
    "NoRecord=0\r\n"
    "Position=2\r\n"
    "WP_C_TM=60\r\n"
    "SS_C_TM=5\r\n"
    "Time_1=540\r\n"
    "Time_2=900\r\n"
    "PlayMusic=0\r\n"
    "Auto_LADD=1\r\n"
    "Auto_LDel=1\r\n"
    "BMPEXCHANGE=0\r\n"
    "JPEGGIF=\r\n"
    "UseWeekList=0\r\n"
    "AutoRefresh=0\r\n"
    "LastWPS=0\r\n"
    "PortSelect=63\r\n"
    "ManualDecColor=0\r\n"
    "UniFolder=0\r\n"
    "Center=0\r\n"
    "Initial=\r\n"
    "[VekChanger]\r\n"
    "FOLDER=\r\n"
    "Version=3.10\r\n"
    "[SPI]\r\n"
    "IFGIF=0\r\n"
    "IFMAG=0\r\n"
    "IFPI=0\r\n"
    "IFPIC=0\r\n"
    "IFPIC2=0\r\n"
    "IFTIFF=0\r\n"
    "IFXLD4=0\r\n";

}  // namespace vek::test
