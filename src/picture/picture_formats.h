#pragma once
// The picture formats beyond the loader's own table: those that installed import plug-ins declare,
// and those that the system's codecs read. Each plug-in of the inventory is asked once per inventory,
// the system once per run. Both programs keep one of these for the loader and for every list of known
// extensions (the open dialog's filter, the folder rebuild, the drop check, the inventory page).
#include <optional>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/plugin_library.h"
#include "platform/system_codecs.h"

namespace vek {

struct DeclaredPlugin {
    std::string path;                     // as the inventory lists it (ANSI)
    std::vector<std::string> extensions;  // upper case, with their dot: ".WEBP"
};

class PictureFormats {
public:
    // `system` may be null: no codecs of the system are asked.
    PictureFormats(PluginLibraries& plugins, SystemCodecs* system, const CodePage& codePage)
        : plugins_(plugins), system_(system), codePage_(codePage) {}

    // The inventory's plug-in list; the plug-ins are asked again only when it changed.
    void SetPluginList(const std::vector<std::string>& list);

    // The import plug-ins of the list that declare at least one extension, in the list's order.
    const std::vector<DeclaredPlugin>& Plugins();
    const std::vector<SystemFormat>& System();
    SystemCodecs* Codecs() const { return system_; }

    // The plug-ins that declare `upperExtension`, in the list's order.
    std::vector<const DeclaredPlugin*> PluginsFor(const std::string& upperExtension);
    bool SystemReads(const std::string& upperExtension);
    // Every extension a plug-in or the system reads, each once: the plug-ins' first, in the list's
    // order, then the system's.
    std::vector<std::string> Extensions();
    bool PluginOrSystemReads(const std::string& upperExtension);
    // Whether some reader takes files of this extension: the loader's table, a plug-in or the system.
    bool Reads(const std::string& upperExtension);

private:
    PluginLibraries& plugins_;
    SystemCodecs* system_;
    const CodePage& codePage_;
    std::vector<std::string> list_;
    std::optional<std::vector<DeclaredPlugin>> declared_;
    std::optional<std::vector<SystemFormat>> systemFormats_;
};

// The extensions of "GetPluginInfo"'s pattern text ("*.webp;*.webpll"), upper case with their dot;
// patterns that are not of the form "*.ext" are left out.
std::vector<std::string> DeclaredExtensions(const std::string& patterns, unsigned codePage);

}  // namespace vek
