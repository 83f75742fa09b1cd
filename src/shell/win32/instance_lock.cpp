#include "shell/win32/instance_lock.h"

namespace vek::win32 {
namespace {

constexpr char kMutexName[] = "MutexObjectVekChanger";

}  // namespace

bool InstanceLock::Acquire() {
    if (UniqueKernelHandle running{OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kMutexName)}) return false;
    mutex_.reset(CreateMutexA(nullptr, FALSE, kMutexName));
    // A mutex that cannot be made at all is most likely another copy's that we may not open.
    if (!mutex_ || GetLastError() == ERROR_ALREADY_EXISTS) {
        mutex_.reset();
        return false;
    }
    return true;
}

void InstanceLock::Release() {
    if (!mutex_) return;
    ReleaseMutex(mutex_.get());
    mutex_.reset();
}

}  // namespace vek::win32
