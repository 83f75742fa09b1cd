/*
 * Converts port marks to and from a bit mask by row index, and asks the probe about the marked
 * rows.
 */
#include "scheduling/port_monitor.h"

namespace vek {

PortChecks PortSelectToChecks(uint8_t portSelect) {
    PortChecks checks{};
    // 5 is binary 101, so rows 0 and 2 (COM1 and COM3) are marked.
    for (size_t k = 0; k < checks.size(); ++k) checks[k] = (portSelect >> k) & 1;
    return checks;
}

uint8_t ChecksToPortSelect(const PortChecks& checks) {
    uint8_t portSelect = 0;
    for (size_t k = 0; k < checks.size(); ++k) {
        if (checks[k]) portSelect |= static_cast<uint8_t>(1u << k);
    }
    return portSelect;
}

uint8_t CountBusyPorts(const PortChecks& checks, PortProbe& probe) {
    uint8_t busy = 0;
    for (size_t k = 0; k < checks.size(); ++k) {
        if (checks[k] && probe.InUse(kWatchedPorts[k].device)) ++busy;
    }
    return busy;
}

bool WatchedPortBusy(bool watching, const PortChecks& checks, PortProbe& probe) {
    // The count does not stop at the first busy port, so each marked one is probed.
    return watching && CountBusyPorts(checks, probe) > 0;
}

}  // namespace vek
