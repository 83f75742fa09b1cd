/*
 * Answers which file extensions can be read beyond the loader's own table, from two lists: what
 * the import plug-ins declare and what the system's codecs report. Each list is built by the first
 * query that needs it and then kept, so that query may load every listed plug-in. A changed
 * plug-in list discards only the plug-ins' answers. Extensions are compared byte for byte, so
 * queries must pass them in upper case with their dot.
 */
#include "picture/picture_formats.h"

#include <algorithm>

#include "base/ansi_text.h"
#include "picture/vekall.h"

namespace vek {
namespace {

// "GetPluginInfo" numbers its format pairs from 2 on; no plug-in declares anywhere near this many.
constexpr int kMaxFormatPairs = 64;
const char kImportKind[] = "00IN";

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// What one plug-in declares; nothing for one that is not an import plug-in or cannot be asked.
std::vector<std::string> AskPlugin(PluginLibraries& plugins, const std::string& path, unsigned codePage) {
    std::unique_ptr<SusiePlugin> plugin = plugins.Load(path);
    if (!plugin) return {};
    for (SusieEntry entry : {SusieEntry::GetPluginInfo, SusieEntry::IsSupported, SusieEntry::GetPicture}) {
        if (!plugin->HasEntry(entry)) return {};
    }
    // An answer shorter than four characters, even an empty one, compares unequal and is turned
    // away here too.
    if (plugin->GetPluginInfo(0).compare(0, 4, kImportKind) != 0) return {};
    std::vector<std::string> extensions;
    // Pair 0 asks for number 2, pair 1 for number 4; the first empty answer ends the list.
    for (int pair = 0; pair < kMaxFormatPairs; ++pair) {
        const std::string patterns = plugin->GetPluginInfo(2 * pair + 2);
        if (patterns.empty()) break;
        for (const std::string& extension : DeclaredExtensions(patterns, codePage)) {
            if (!Contains(extensions, extension)) extensions.push_back(extension);
        }
    }
    return extensions;
}

}  // namespace

std::vector<std::string> DeclaredExtensions(const std::string& patterns, unsigned codePage) {
    std::vector<std::string> extensions;
    size_t start = 0;
    // With no separator left, end is the text's size, so start passes it and the loop ends. After
    // a trailing separator one empty piece is still examined and dropped.
    while (start <= patterns.size()) {
        size_t end = patterns.find_first_of(";,", start);
        if (end == std::string::npos) end = patterns.size();
        std::string pattern = patterns.substr(start, end - start);
        // For a pattern of blanks only, this erases everything; the next line's npos + 1 is then
        // 0, which is harmless.
        pattern.erase(0, pattern.find_first_not_of(' '));
        pattern.erase(pattern.find_last_not_of(' ') + 1);
        // "*.ext", with no further wildcard in the extension.
        if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0 &&
            pattern.find_first_of("*?.", 2) == std::string::npos) {
            // Dropping only the star keeps the dot: "*.webp" becomes ".WEBP", while "*.*" and
            // "*.tar.gz" never get here.
            extensions.push_back(UpperAnsi(pattern.substr(1), codePage));
        }
        start = end + 1;
    }
    return extensions;
}

void PictureFormats::SetPluginList(const std::vector<std::string>& list) {
    if (declared_ && list == list_) return;
    list_ = list;
    declared_.reset();
}

// The reference, and the pointers PluginsFor takes from it, last only until SetPluginList is given
// a different list.
const std::vector<DeclaredPlugin>& PictureFormats::Plugins() {
    if (!declared_) {
        // Set before the loop, so a list without usable plug-ins still counts as asked.
        declared_.emplace();
        for (const std::string& path : list_) {
            std::vector<std::string> extensions = AskPlugin(plugins_, path, codePage_.Number());
            if (!extensions.empty()) declared_->push_back({path, std::move(extensions)});
        }
    }
    return *declared_;
}

const std::vector<SystemFormat>& PictureFormats::System() {
    if (!systemFormats_) systemFormats_ = system_ ? system_->Formats() : std::vector<SystemFormat>{};
    return *systemFormats_;
}

std::vector<const DeclaredPlugin*> PictureFormats::PluginsFor(const std::string& upperExtension) {
    std::vector<const DeclaredPlugin*> found;
    for (const DeclaredPlugin& plugin : Plugins()) {
        if (Contains(plugin.extensions, upperExtension)) found.push_back(&plugin);
    }
    return found;
}

bool PictureFormats::SystemReads(const std::string& upperExtension) {
    const std::vector<SystemFormat>& formats = System();
    return std::any_of(formats.begin(), formats.end(),
                       [&](const SystemFormat& format) { return Contains(format.extensions, upperExtension); });
}

std::vector<std::string> PictureFormats::Extensions() {
    std::vector<std::string> extra;
    auto add = [&](const std::string& extension) {
        if (!Contains(extra, extension)) extra.push_back(extension);
    };
    for (const DeclaredPlugin& plugin : Plugins()) {
        for (const std::string& extension : plugin.extensions) add(extension);
    }
    for (const SystemFormat& format : System()) {
        for (const std::string& extension : format.extensions) add(extension);
    }
    return extra;
}

bool PictureFormats::PluginOrSystemReads(const std::string& upperExtension) {
    return !PluginsFor(upperExtension).empty() || SystemReads(upperExtension);
}

// The table is tried first, so an extension it knows loads no plug-in.
bool PictureFormats::Reads(const std::string& upperExtension) {
    return LoaderTableKnows(upperExtension) || PluginOrSystemReads(upperExtension);
}

}  // namespace vek
