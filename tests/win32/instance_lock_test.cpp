#include "shell/win32/instance_lock.h"

#include <gtest/gtest.h>

namespace vek::win32 {
namespace {

TEST(InstanceLock, OnlyAnExistingMutexMeansAnotherCopy) {
    InstanceLock first;
    ASSERT_EQ(first.Acquire(), LockResult::Held);
    InstanceLock second;
    EXPECT_EQ(second.Acquire(), LockResult::OtherCopyRuns);
    first.Release();
    EXPECT_EQ(second.Acquire(), LockResult::Held) << "a released lock can be taken again";
    second.Release();

    // The name taken by an object of another kind is a failure to report, not a second copy.
    UniqueKernelHandle event(CreateEventA(nullptr, TRUE, FALSE, "MutexObjectVekChanger"));
    ASSERT_TRUE(event);
    InstanceLock blocked;
    EXPECT_EQ(blocked.Acquire(), LockResult::Failed);
    EXPECT_EQ(blocked.FailureText(),
              "二重起動を防ぐためのミューテックス MutexObjectVekChanger を作成できません (エラー 6)。");
}

}  // namespace
}  // namespace vek::win32
