#pragma once
// Stand-ins for the plug-in host and the GDI renderer, for the picture loader's tests.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "picture/vekall.h"
#include "platform/gdi_picture_renderer.h"
#include "platform/plugin_library.h"
#include "platform/system_codecs.h"
#include "support/fakes.h"
#include "support/picture_fixtures.h"

namespace vek::test {

// What one installed plug-in answers. Results are per offset; an offset not listed answers 0.
struct FakePluginBehaviour {
    std::set<SusieEntry> entries = {SusieEntry::GetPictureInfo, SusieEntry::GetPreview, SusieEntry::GetPicture};
    std::map<int32_t, int> infoResults;
    std::map<int32_t, int> pictureResults;  // GetPicture and GetPreview
    SusiePictureInfo info;
    SusieImage picture;
    SusieImage preview;
    std::vector<std::string> pluginInfo;  // the texts of GetPluginInfo, by number
    bool supported = true;                // what IsSupported answers
};

struct PluginCall {
    SusieEntry entry;
    std::string fileName;
    int32_t offset;
    friend bool operator==(const PluginCall&, const PluginCall&) = default;
};

class FakePluginLibraries : public PluginLibraries {
public:
    std::unique_ptr<SusiePlugin> Load(const std::string& fileName) override;
    std::string LoadFailure() const override { return loadFailure; }

    std::map<std::string, FakePluginBehaviour, NoCaseLess> installed;
    std::map<std::string, std::string, NoCaseLess> unloadable;  // installed, and why the system cannot load it
    std::string loadFailure;
    std::vector<std::string> loads;  // every Load, found or not
    int loaded = 0;                  // libraries not yet released
    std::vector<PluginCall> calls;   // GetPluginInfo with its number as the offset
    std::vector<std::string> heads;  // what each IsSupported was shown
    int callsToMissingEntries = 0;
};

class FakeGdiPictureRenderer : public GdiPictureRenderer {
public:
    // Renders any bytes that start with "PICT" as a 2 x 1 white bitmap.
    std::optional<Bitmap> Render(GdiPictureKind kind, std::string_view bytes, std::string* errorUtf8) override;
    std::vector<GdiPictureKind> kinds;
};

// The system's codecs: the formats given, and for each path a picture of 32-bit pixels (or a result).
class FakeSystemCodecs : public SystemCodecs {
public:
    struct Picture {
        int width = 0, height = 0, orientation = 1;
        std::vector<uint8_t> bgra;                                 // width x height x 4, top-down
        SystemDecodeResult failure = SystemDecodeResult::Decoded;  // anything else: answered before Begin
    };
    std::vector<SystemFormat> Formats() override {
        ++formatQueries;
        return formats;
    }
    SystemDecodeResult Decode(const std::string& path, SystemPictureSink& sink) override;

    std::vector<SystemFormat> formats;
    std::map<std::string, Picture, NoCaseLess> pictures;
    std::vector<std::string> decoded;  // every path asked
    int formatQueries = 0;
};

// Every collaborator of the picture loader, faked.
struct FakeLoaderPlatform {
    FakePluginLibraries plugins;
    FakeGdiPictureRenderer renderer;
    FakeMessageBoxes messages;
    FakeFileSystem files;
    FixedScreen screen;
    FakeCodePage codePage;
    VekAllPlatform Platform() { return {plugins, renderer, messages, files, screen, codePage}; }
};

}  // namespace vek::test
