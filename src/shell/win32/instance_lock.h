#pragma once
// The single-instance lock: the named mutex that the running changer holds for its whole life.
#include <string>

#include "platform/win32/unique_handle.h"
#include "shell/start_up.h"

namespace vek::win32 {

// OtherCopyRuns: the mutex already exists. Failed: it could not be made for another reason (see
// FailureText).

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
