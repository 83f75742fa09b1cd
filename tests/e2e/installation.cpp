/*
 * Finds and removes the traces of an installation: files, shortcuts, registry entries and the
 * screen saver line in SYSTEM.INI. The lookups report a missing item as an empty string, nullopt,
 * false or null, so tests can check both presence and absence with them. RemoveInstallation works
 * from the same folders and keys as the lookups, so a changed location has to be changed in one
 * place only.
 */
#include "e2e/installation.h"

#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include "vek_version.h"

namespace vek::e2e {

namespace {

std::wstring KnownFolder(int csidl) {
    wchar_t path[MAX_PATH] = L"";
    EXPECT_EQ(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK) << csidl;
    return path;
}

// Walks the key depth first, its values before its subkeys. `needle` must already be upper case,
// as only the text searched is converted here; UserRegistryMentions sees to that.
void CollectMentions(HKEY key, const std::wstring& path, const std::wstring& needle, std::vector<std::wstring>& found) {
    DWORD subkeys = 0, longestSubkey = 0, values = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, &longestSubkey, nullptr, &values, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return;
    }
    // The lengths reported by RegQueryInfoKeyW leave out the terminating null of names, hence the
    // extra character.
    std::wstring name(longestName + 1, L'\0');
    // The registry may hold text without a terminating null; the spare character, zeroed before
    // each read, ends it.
    std::vector<BYTE> data(longestData + sizeof(wchar_t));
    for (DWORD i = 0; i < values; ++i) {
        // RegEnumValueW overwrites both sizes with what it used, so they are set to the full room
        // again for each value.
        DWORD nameLength = longestName + 1, dataSize = longestData, type = 0;
        std::fill(data.begin(), data.end(), 0);
        if (RegEnumValueW(key, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS)
            continue;
        // Cut at the null, because the buffer may still hold the tail of a longer name read
        // earlier.
        std::wstring text(name.c_str());
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            text += L"=" + std::wstring(reinterpret_cast<wchar_t*>(data.data()));
        // Name and text are searched as one string, such as "Name=C:\Folder"; a value of another
        // type is matched by its name alone.
        if (Upper(text).find(needle) != std::wstring::npos) found.push_back(path + L" " + text);
    }
    std::wstring subkey(longestSubkey + 1, L'\0');
    for (DWORD i = 0; i < subkeys; ++i) {
        DWORD length = longestSubkey + 1;
        if (RegEnumKeyExW(key, i, subkey.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            continue;
        std::wstring child = path + L"\\" + subkey.c_str();
        // The whole path is searched, so once a key matches, each key listed beneath it is
        // reported as well.
        if (Upper(child).find(needle) != std::wstring::npos) found.push_back(child);
        HKEY opened;
        if (RegOpenKeyExW(key, subkey.c_str(), 0, KEY_READ, &opened) == ERROR_SUCCESS) {
            CollectMentions(opened, child, needle, found);
            RegCloseKey(opened);
        }
    }
}

}  // namespace

std::wstring SetupName() {
    return L"Vek-" + Widen(VEK_VERSION_TEXT) + L"-setup.exe";
}

std::wstring InstallFolder() {
    return KnownFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Vek";
}

std::wstring MenuFolder() {
    return KnownFolder(CSIDL_PROGRAMS) + L"\\Vekチェンジャー";
}

bool FileExists(const std::wstring& path) {
    // Holds for folders too, which the tests use to see whether the menu folder is gone.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring Upper(std::wstring text) {
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

std::optional<std::wstring> ReadUserString(const wchar_t* key, const wchar_t* name) {
    wchar_t buffer[2048];
    // The size is in bytes. A value that does not fit, or is of another type, comes back as
    // nullopt, just like a missing one.
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(buffer);
}

std::optional<DWORD> ReadUserDword(const wchar_t* key, const wchar_t* name) {
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool UserKeyExists(const wchar_t* key) {
    HKEY opened;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

std::wstring SystemSaver() {
    wchar_t entry[MAX_PATH] = L"";
    GetPrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", L"", entry, MAX_PATH, L"SYSTEM.INI");
    return entry;
}

std::vector<std::wstring> UserRegistryMentions(const std::wstring& needle) {
    std::vector<std::wstring> found;
    CollectMentions(HKEY_CURRENT_USER, L"HKCU", Upper(needle), found);
    return found;
}

// Any step that fails leaves the result empty. Both interfaces are released before COM is shut
// down on this thread.
std::wstring LinkTarget(const std::wstring& linkPath) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring target;
    IShellLinkW* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = L"";
            if (SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH))) {
                target = path;
            }
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

HWND FindInstallerWindow(const std::wstring& caption) {
    for (HWND window : FindWindows(L"#32770")) {
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        if (IsWindowVisible(window) && WindowText(window).rfind(caption, 0) == 0) return window;
    }
    return nullptr;
}

std::optional<DWORD> RunSetup(const std::wstring& args) {
    Program setup(DistFolder(), SetupName(), args);
    return setup.WaitForExit(60s);
}

void UninstallSilently() {
    // The uninstaller starts a copy of itself from the temporary folder and ends at once; the copy
    // removes the uninstall entry last of all but the empty folder.
    Program uninstaller(InstallFolder(), L"uninstall.exe", L"/S");
    EXPECT_EQ(uninstaller.WaitForExit(), 0u);
    EXPECT_TRUE(WaitUntil([] { return !UserKeyExists(kUninstallKey); }, 30s));
}

// Also runs where nothing is installed: the results of the registry deletions are ignored.
// Processes are ended first, since a running program keeps its file from being deleted.
void RemoveInstallation() {
    // A left-over copy of the uninstaller would also hold the test's output open.
    for (const wchar_t* caption : {L"Vekチェンジャー セットアップ", L"Vekチェンジャー アンインストール"}) {
        while (HWND window = FindInstallerWindow(caption)) {
            DWORD id = 0;
            GetWindowThreadProcessId(window, &id);
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            // The window would be found again on every round if its process cannot be opened, so
            // the loop stops here.
            if (!process) break;
            TerminateProcess(process, 1);
            // Waits until the process is really gone, so that the next search does not meet the
            // same window again.
            WaitForSingleObject(process, 5000);
            CloseHandle(process);
        }
    }
    RemoveTree(InstallFolder());
    RemoveTree(MenuFolder());
    RegDeleteTreeW(HKEY_CURRENT_USER, kUninstallKey);
    // Only this one value goes; the Run key is shared with other programs.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValue);
    // Clears the entry only when it begins with the install folder, so another screen saver stays.
    // Both sides are upper-cased because the entry may hold the folder in capitals; the null value
    // then deletes the line.
    if (Upper(SystemSaver()).find(Upper(InstallFolder())) == 0)
        WritePrivateProfileStringW(L"boot", L"SCRNSAVE.EXE", nullptr, L"SYSTEM.INI");
}

}  // namespace vek::e2e
