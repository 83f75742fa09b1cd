#pragma once
// Susie plug-ins loaded with LoadLibraryA by their bare name, so the system's search order finds them
// (the program folder, then the system and Windows folders).
#include "platform/plugin_library.h"

namespace vek::win32 {

class Win32PluginLibraries : public PluginLibraries {
public:
    std::unique_ptr<SusiePlugin> Load(const std::string& fileName) override;
};

}  // namespace vek::win32
