#pragma once
// A serial or printer port of the test prefix, as Wine finds it: an entry of the prefix's dosdevices
// folder. A folder there cannot be opened (access denied), which is how a port that another program
// holds looks (Wine does not make serial opens exclusive, so holding one open shows nothing); a
// regular file opens like a free port; no entry at all is a port the machine does not have.
#include <string>

namespace vek::e2e {

class DosDevice {
public:
    enum State { Missing, Busy, Free };

    // `name` in lower case, as Wine looks it up: "com2", "lpt1". Starts Missing.
    explicit DosDevice(const std::string& name);
    ~DosDevice();  // Missing again
    DosDevice(const DosDevice&) = delete;
    DosDevice& operator=(const DosDevice&) = delete;

    // May be flipped while a program runs; its next open sees the new state.
    void Set(State state);

private:
    std::string path_;
};

}  // namespace vek::e2e
