#include "base/device_names.h"

#include <algorithm>

#include "base/ansi_text.h"

namespace vek {
namespace {

constexpr const char* kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr const char* kNumbered[] = {"COM", "LPT"};

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Only drive paths and network shares may follow "\\?\"; everything after "\\.\" is a device.
bool InDeviceNamespace(const std::string& upperPath) {
    if (StartsWith(upperPath, "\\\\.\\") || StartsWith(upperPath, "//./")) return true;
    if (!StartsWith(upperPath, "\\\\?\\")) return false;
    std::string rest = upperPath.substr(4);
    bool drive = rest.size() >= 3 && rest[0] >= 'A' && rest[0] <= 'Z' && rest[1] == ':' && rest[2] == '\\';
    return !drive && !StartsWith(rest, "UNC\\");
}

}  // namespace

bool NamesDevice(const std::string& path, unsigned codePage) {
    std::string upper = UpperAnsi(path, codePage);
    if (InDeviceNamespace(upper)) return true;
    std::string name = ExtractFileName(upper, codePage);
    name = name.substr(name.find_last_of('/') + 1);  // '/' is never a trail byte
    // The device is named by what comes before the first dot or colon, less trailing blanks.
    name = name.substr(0, name.find_first_of(".:"));
    name.erase(name.find_last_not_of(' ') + 1);
    if (std::any_of(std::begin(kDevices), std::end(kDevices), [&](const char* d) { return name == d; })) return true;
    return name.size() == 4 && name[3] >= '0' && name[3] <= '9' &&
           std::any_of(std::begin(kNumbered), std::end(kNumbered),
                       [&](const char* d) { return name.compare(0, 3, d) == 0; });
}

}  // namespace vek
