#pragma once
// Susie plug-ins, found by their bare name where users install them, in the order the system searches
// those folders for a library: the program folder, then the system folder, then the Windows folder.
// Only these are searched: the current folder (often a picture folder chosen in a dialog) or a PATH
// entry could hold a library planted there, which would run in our process.
#include "platform/plugin_library.h"

namespace vek::win32 {

class Win32PluginLibraries : public PluginLibraries {
public:
    std::unique_ptr<SusiePlugin> Load(const std::string& fileName) override;
    std::string LoadFailure() const override { return loadFailure_; }

private:
    std::string loadFailure_;
};

}  // namespace vek::win32
