#pragma once
// What the installer puts on a machine and how a test finds it: the user's program and Start-menu
// folders, the registry entries, shortcuts, and running the installer and uninstaller silently.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/driver/driver.h"

namespace vek::e2e {

inline constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\VekChanger";
inline constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr wchar_t kRunValue[] = L"VekChanger";
inline constexpr wchar_t kDesktopKey[] = L"Control Panel\\Desktop";

std::wstring SetupName();      // Vek-<version>-setup.exe in the dist folder
std::wstring InstallFolder();  // where a default install goes, without a trailing backslash
std::wstring MenuFolder();     // the Start-menu folder of the shortcuts

bool FileExists(const std::wstring& path);
std::wstring Upper(std::wstring text);
// HKEY_CURRENT_USER values; nullopt when missing.
std::optional<std::wstring> ReadUserString(const wchar_t* key, const wchar_t* name);
std::optional<DWORD> ReadUserDword(const wchar_t* key, const wchar_t* name);
bool UserKeyExists(const wchar_t* key);
// The system's screen saver as SYSTEM.INI names it ("boot", "SCRNSAVE.EXE"); empty when none.
std::wstring SystemSaver();
// Every key, value name or text value under HKEY_CURRENT_USER that holds `needle` (any case).
std::vector<std::wstring> UserRegistryMentions(const std::wstring& needle);

// The program a shell link starts.
std::wstring LinkTarget(const std::wstring& linkPath);

// A visible installer or uninstaller window whose caption starts with `caption` (the uninstaller's
// ends in a blank), of any process; nullptr when there is none.
HWND FindInstallerWindow(const std::wstring& caption);

// Runs the installer with `args` and returns its exit code (nullopt: it did not end).
std::optional<DWORD> RunSetup(const std::wstring& args);
// Runs the installed uninstaller with /S and waits until its copy has done the work.
void UninstallSilently();
// Ends installers and uninstallers still on screen and takes off whatever an earlier install left,
// so each test starts from a machine without it.
void RemoveInstallation();

}  // namespace vek::e2e
