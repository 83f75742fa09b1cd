#pragma once
// A named mutex that marks a running copy of a program for the whole life of its process. It is
// created first and then checked for "already exists", in one call, so two copies starting at the
// same moment cannot both pass.
#include "platform/win32/unique_handle.h"

namespace vek::win32 {

class InstanceMarker {
public:
    explicit InstanceMarker(const char* name) : name_(name) {}

    // False when another copy holds the marker, or when it cannot be made at all (most likely another
    // copy's that we may not open).
    bool Acquire();
    void Release();

private:
    const char* name_;
    UniqueKernelHandle mutex_;
};

}  // namespace vek::win32
