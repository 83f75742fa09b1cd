#pragma once
// Whether a top-level window of a given class exists, in any program.
#include <string>

namespace vek {

class WindowFinder {
public:
    virtual ~WindowFinder() = default;
    virtual bool TopLevelWindowExists(const std::string& className) = 0;
};

}  // namespace vek
