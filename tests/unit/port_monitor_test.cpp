/*
 * Covers the stored port selection and the count of busy ports. One byte holds six check marks,
 * from COM1 in bit 0 to LPT2 in bit 5, and converts both ways. The check marks then decide which
 * ports the probe is asked about.
 */
#include <gtest/gtest.h>

#include "scheduling/port_monitor.h"
#include "support/scheduler_fakes.h"

namespace vek {
namespace {

TEST(PortMonitorTest, PortSelectBitsAreTheRowsCheckMarks) {
    struct Case {
        uint8_t stored;
        PortChecks checks;
        uint8_t storedAgain;
    } cases[] = {
        {63, {true, true, true, true, true, true}, 63},
        {255, {true, true, true, true, true, true}, 63},  // bits 6 and 7 are dropped
        {0, {}, 0},
        {0b010010, {false, true, false, false, true, false}, 0b010010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.stored});
        EXPECT_EQ(PortSelectToChecks(c.stored), c.checks);
        EXPECT_EQ(ChecksToPortSelect(c.checks), c.storedAgain);
    }
    PortChecks checks = PortSelectToChecks(63);
    checks[5] = false;  // LPT2 unchecked
    // Clearing the sixth mark takes away bit 5: 63 - 32 = 31.
    EXPECT_EQ(ChecksToPortSelect(checks), 31);
}

TEST(PortMonitorTest, OnlyCheckedPortsAreProbedInRowOrderAndBusyOnesCounted) {
    test::FakePortProbe probe;
    EXPECT_EQ(CountBusyPorts(PortSelectToChecks(0), probe), 0);
    EXPECT_TRUE(probe.probed.empty());

    probe.busy = {"COM2", "LPT2"};
    EXPECT_EQ(CountBusyPorts(PortSelectToChecks(63), probe), 2);
    EXPECT_EQ(probe.probed, (std::vector<std::string>{"COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2"}));

    // The fake keeps adding to its record, so the names from the previous count must go first.
    // COM2 and LPT2 are still busy, yet the count is 0 because neither is asked.
    probe.probed.clear();
    EXPECT_EQ(CountBusyPorts(PortSelectToChecks(0b011101), probe), 0);  // COM2 and LPT2 unchecked
    EXPECT_EQ(probe.probed, (std::vector<std::string>{"COM1", "COM3", "COM4", "LPT1"}));
}

}  // namespace
}  // namespace vek
