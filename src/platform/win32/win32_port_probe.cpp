#include "platform/win32/win32_port_probe.h"

#include <windows.h>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {

bool Win32PortProbe::InUse(const std::string& device) {
    // Not shared: a port that another program has open refuses us with access denied. A free port is
    // held only until the handle goes out of scope here.
    UniqueFileHandle port(CreateFileA(device.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (port) return false;
    return GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace vek::win32
