#include "shell/win32/instance_lock.h"

#include <string>

namespace vek::win32 {
namespace {

constexpr char kMutexName[] = "MutexObjectVekChanger";

// An existing mutex that we may not open (a copy running with other rights) is still another copy.
bool MeansOtherCopy(DWORD error) {
    return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
}

}  // namespace

LockResult InstanceLock::Acquire() {
    if (UniqueKernelHandle running{OpenMutexA(MUTEX_ALL_ACCESS, FALSE, kMutexName)}) return LockResult::OtherCopyRuns;
    mutex_.reset(CreateMutexA(nullptr, FALSE, kMutexName));
    error_ = GetLastError();
    if (mutex_ && error_ != ERROR_ALREADY_EXISTS) return LockResult::Held;
    mutex_.reset();
    // Anything else (the name taken by an object of another kind, no resources) must not pass for a
    // second copy, or the changer would end without a word.
    return MeansOtherCopy(error_) ? LockResult::OtherCopyRuns : LockResult::Failed;
}

void InstanceLock::Release() {
    if (!mutex_) return;
    ReleaseMutex(mutex_.get());
    mutex_.reset();
}

std::string InstanceLock::FailureText() const {
    return std::string("二重起動を防ぐためのミューテックス ") + kMutexName + " を作成できません (エラー " +
           std::to_string(error_) + ")。";
}

}  // namespace vek::win32
