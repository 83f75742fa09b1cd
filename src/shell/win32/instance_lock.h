#pragma once
// The single-instance lock: the named mutex that the running changer holds for its whole life.
#include "platform/win32/unique_handle.h"

namespace vek::win32 {

class InstanceLock {
public:
    // False when another copy holds the lock (the mutex opens, or already existed at creation). The
    // other copy is neither told nor touched.
    bool Acquire();
    void Release();

private:
    UniqueKernelHandle mutex_;
};

}  // namespace vek::win32
