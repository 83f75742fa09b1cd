/*
 * Marks a running copy by an open handle to a named mutex; a failed Acquire closes its handle
 * again, so that it does not keep the name alive.
 */
#include "platform/win32/instance_marker.h"

namespace vek::win32 {

bool InstanceMarker::Acquire() {
    mutex_.reset(CreateMutexA(nullptr, FALSE, name_));
    if (!mutex_ || GetLastError() == ERROR_ALREADY_EXISTS) {
        mutex_.reset();
        return false;
    }
    return true;
}

void InstanceMarker::Release() {
    if (!mutex_) return;
    ReleaseMutex(mutex_.get());
    mutex_.reset();
}

}  // namespace vek::win32
