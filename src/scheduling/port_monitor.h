#pragma once
// The watched serial and printer ports: the check marks of the options window's port list, their
// stored form PortSelect (bit k for row k), and the count of checked ports that another program holds.
// Both programs use it; the screen saver builds its checks from the PortSelect it reads.
#include <array>
#include <cstdint>

#include "platform/port_probe.h"

namespace vek {

struct WatchedPort {
    const char* caption;  // the row of the port list (UTF-8)
    const char* device;   // the name opened
};

inline constexpr std::array<WatchedPort, 6> kWatchedPorts{{
    {"COMポート1", "COM1"},
    {"COMポート2", "COM2"},
    {"COMポート3", "COM3"},
    {"COMポート4", "COM4"},
    {"プリンタポート1", "LPT1"},
    {"プリンタポート2", "LPT2"},
}};

// Row k checked or not. The changer keeps one for the whole run: the probe reads the marks as the user
// left them, also after a Cancel, until the options window fills them again.
using PortChecks = std::array<bool, kWatchedPorts.size()>;

// Row k is checked exactly when bit k is set; bits 6 and 7 are ignored.
PortChecks PortSelectToChecks(uint8_t portSelect);
// The sum of the checked rows' bits.
uint8_t ChecksToPortSelect(const PortChecks& checks);

// Probes each checked port, in row order, and returns how many are in use. Unchecked ports are never
// opened.
uint8_t CountBusyPorts(const PortChecks& checks, PortProbe& probe);
// Whether watching is on (CP_Check) and a checked port is in use, which holds the changer's changes and
// ends the saver's show; nothing is probed while watching is off.
bool WatchedPortBusy(bool watching, const PortChecks& checks, PortProbe& probe);

}  // namespace vek
