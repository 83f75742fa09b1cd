#pragma once
// Installs a stand-in multimedia driver (tests/plugins/mci_driver.cpp) into the prefix for one
// test: the DLL goes into the system folder, registered as the "sequencer" or "cdaudio" device, and
// its log tells which commands the programs sent. The previous registration is put back at the end.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace vek::e2e {

class MciStandIn {
public:
    // type: "sequencer" or "cdaudio". playMs: a piece reports stopped this long after its play
    // (0: never). tracks: the CD's track count (0: the open fails as without a disc).
    MciStandIn(const std::wstring& type, unsigned playMs, unsigned tracks = 0);
    ~MciStandIn();
    MciStandIn(const MciStandIn&) = delete;
    MciStandIn& operator=(const MciStandIn&) = delete;

    // Every command so far: "open sequencer C:\X.MID", "open cdaudio", "set time format",
    // "seek 5", "play", "play to 6", "stop", "close".
    std::vector<std::string> Log() const;
    // The elements opened on the sequencer, in order.
    std::vector<std::string> Opened() const;
    void ClearLog() const;

private:
    std::wstring type_;
    std::string logPath_;
    std::optional<std::wstring> previous_;
};

}  // namespace vek::e2e
