/*
 * Puts a test driver in the place of one MCI device type for as long as an MciStandIn lives. The
 * constructor copies the DLL, writes its control file and registers it last, so the driver finds
 * its settings in place once it can be opened. The destructor restores the old registration, and
 * the log file carries the commands back to the test.
 */
#include "e2e/driver/mci_stand_in.h"

#include <stdexcept>

#include "e2e/driver/driver.h"
#include "platform/file_system.h"

namespace vek::e2e {

namespace {

const wchar_t kMciKey[] = L"Software\\Microsoft\\Windows NT\\CurrentVersion\\MCI";

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return std::wstring(folder) + L"\\";
}

std::optional<std::wstring> ReadDriver(const std::wstring& type) {
    wchar_t value[256] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kMciKey, type.c_str(), RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void WriteDriver(const std::wstring& type, const std::optional<std::wstring>& dll) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, kMciKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        throw std::runtime_error("cannot open the MCI driver key");
    }
    // An empty `dll` deletes the value, which restores a device type that had no driver before.
    if (dll) {
        RegSetValueExW(key, type.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(dll->c_str()),
                       static_cast<DWORD>((dll->size() + 1) * sizeof(wchar_t)));
    } else {
        RegDeleteValueW(key, type.c_str());
    }
    RegCloseKey(key);
}

}  // namespace

MciStandIn::MciStandIn(const std::wstring& type, unsigned playMs, unsigned tracks) : type_(type) {
    const std::wstring dll = type == L"cdaudio" ? L"vekmci_cd" : L"vekmci_seq";
    const std::wstring target = SystemFolder() + dll + L".dll";
    if (!CopyFileW((BuildFolder() + L"\\plugins\\" + dll + L".dll").c_str(), target.c_str(), FALSE)) {
        throw std::runtime_error("cannot install the stand-in driver");
    }
    CreateDirectoryW(L"C:\\VEKTEST", nullptr);
    logPath_ = "C:\\VEKTEST\\" + Narrow(dll) + ".log";
    // Removes an earlier test's log, so that Log starts out empty.
    DeleteFileA(logPath_.c_str());
    // For 500 ms and no tracks, vekmci_seq.ctl gets the lines "log=C:\VEKTEST\vekmci_seq.log",
    // "play_ms=500" and "tracks=0".
    WriteFileBytes(Narrow(SystemFolder() + dll) + ".ctl", "log=" + logPath_ + "\r\nplay_ms=" + std::to_string(playMs) +
                                                              "\r\ntracks=" + std::to_string(tracks) + "\r\n");
    // Has to be read before WriteDriver replaces it.
    previous_ = ReadDriver(type);
    WriteDriver(type, dll + L".dll");
}

MciStandIn::~MciStandIn() {
    WriteDriver(type_, previous_);
}

std::vector<std::string> MciStandIn::Log() const {
    return vek::SplitLines(ReadFileBytes(logPath_));
}

std::vector<std::string> MciStandIn::Opened() const {
    const std::string prefix = "open sequencer ";
    std::vector<std::string> opened;
    for (const std::string& line : Log()) {
        // Matches only at the start of the line: "open sequencer C:\X.MID" yields "C:\X.MID",
        // while "open cdaudio" is skipped.
        if (line.rfind(prefix, 0) == 0) opened.push_back(line.substr(prefix.size()));
    }
    return opened;
}

void MciStandIn::ClearLog() const {
    DeleteFileA(logPath_.c_str());
}

}  // namespace vek::e2e
