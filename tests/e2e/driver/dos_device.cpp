#include "e2e/driver/dos_device.h"

#include <windows.h>

#include <cstdlib>

namespace vek::e2e {

DosDevice::DosDevice(const std::string& name) {
    // The "\\?\" form, because "...\com2" would otherwise name the device itself, not the entry.
    const char* prefix = std::getenv("WINEPREFIX");
    path_ = std::string("\\\\?\\Z:") + (prefix ? prefix : "") + "/dosdevices/" + name;
    for (char& c : path_) {
        if (c == '/') c = '\\';
    }
    Set(Missing);
}

DosDevice::~DosDevice() {
    Set(Missing);
}

void DosDevice::Set(State state) {
    RemoveDirectoryA(path_.c_str());
    DeleteFileA(path_.c_str());
    if (state == Busy) CreateDirectoryA(path_.c_str(), nullptr);
    if (state == Free) CloseHandle(CreateFileA(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
}

}  // namespace vek::e2e
