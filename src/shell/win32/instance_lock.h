#pragma once
// The single-instance lock: the named mutex that the running changer holds for its whole life.
#include <string>

#include "platform/win32/unique_handle.h"

namespace vek::win32 {

enum class LockResult {
    Held,           // this copy holds the lock
    OtherCopyRuns,  // the mutex already exists: another changer runs, and is neither told nor touched
    Failed,         // the mutex could not be made for another reason (see FailureText)
};

class InstanceLock {
public:
    LockResult Acquire();
    void Release();
    // The message for a Failed acquire (UTF-8), naming the mutex and the system's error code.
    std::string FailureText() const;

private:
    UniqueKernelHandle mutex_;
    DWORD error_ = 0;
};

}  // namespace vek::win32
