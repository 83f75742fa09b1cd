/*
 * Checks the port probe against DOS devices that the tests set to busy or free under Wine. The
 * first test reads single ports and then counts busy ones through the scheduler's port masks; the
 * second shows that probing leaves no handle behind.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "e2e/driver/dos_device.h"
#include "platform/win32/win32_port_probe.h"
#include "scheduling/port_monitor.h"

namespace vek::win32 {
namespace {

using e2e::DosDevice;

TEST(PortProbeUnderWine, APortThatCannotBeOpenedForAccessIsInUseAndAnyOtherIsFree) {
    ASSERT_NE(std::getenv("WINEPREFIX"), nullptr);
    DosDevice com2("com2"), com3("com3"), com4("com4"), lpt1("lpt1"), lpt2("lpt2");
    // COM4 and LPT1 are never set, so they stand for ports that are absent.
    com2.Set(DosDevice::Busy);
    com3.Set(DosDevice::Free);
    lpt2.Set(DosDevice::Busy);
    Win32PortProbe probe;
    EXPECT_TRUE(probe.InUse("COM2"));
    EXPECT_FALSE(probe.InUse("COM3"));
    EXPECT_FALSE(probe.InUse("COM4"));  // no such port
    EXPECT_FALSE(probe.InUse("LPT1"));
    EXPECT_TRUE(probe.InUse("LPT2"));
    // This mask takes in both busy ports, COM2 and LPT2. The next one lacks its highest and lowest
    // set bits, and with them both busy ports.
    EXPECT_EQ(CountBusyPorts(PortSelectToChecks(0b111110), probe), 2);
    EXPECT_EQ(CountBusyPorts(PortSelectToChecks(0b011100), probe), 0);

    // Each probe sees the state of its instant.
    com2.Set(DosDevice::Free);
    EXPECT_FALSE(probe.InUse("COM2"));
    com2.Set(DosDevice::Busy);
    EXPECT_TRUE(probe.InUse("COM2"));
}

TEST(PortProbeUnderWine, AFreePortIsClosedAgainAtOnce) {
    DosDevice com3("com3");
    com3.Set(DosDevice::Free);
    Win32PortProbe probe;
    DWORD handlesBefore = 0, handlesAfter = 0;
    GetProcessHandleCount(GetCurrentProcess(), &handlesBefore);
    // A hundred probes make even one leaked handle per call stand out in the process's handle
    // count.
    for (int i = 0; i < 100; ++i) ASSERT_FALSE(probe.InUse("COM3"));
    GetProcessHandleCount(GetCurrentProcess(), &handlesAfter);
    EXPECT_EQ(handlesAfter, handlesBefore);
    // A handle left open by the probe would refuse this exclusive open.
    HANDLE port = CreateFileA("COM3", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(port, INVALID_HANDLE_VALUE) << GetLastError();
    if (port != INVALID_HANDLE_VALUE) CloseHandle(port);
}

}  // namespace
}  // namespace vek::win32
