/*
 * Runs the shared sleep, wake and exclusion checks on MakeStandardSleepingLock.
 */
#include "platform/sleeping_lock.h"

#include "support/sleeping_lock_checks.h"

namespace vek {
namespace {

TEST(SleepingLock, TheStandardOneSleepsWakesAndExcludes) {
    test::ExpectSleepsWakesAndExcludes(MakeStandardSleepingLock);
}

}  // namespace
}  // namespace vek
