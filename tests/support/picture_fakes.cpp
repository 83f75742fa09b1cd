/*
 * Answers plug-in, codec and GDI picture requests from tables that a test fills in beforehand, and
 * notes the requests for the test to check. Load looks a file name up in the installed table and
 * hands out a plug-in that writes its calls back into the host, so the host must outlive the
 * plug-ins it gave out. Plug-in calls are recorded first, then refused if the entry is missing,
 * and only then answered. The codec and renderer fakes likewise note a request before they decide
 * on it.
 */
#include "support/picture_fakes.h"

namespace vek::test {
namespace {

class FakePlugin : public SusiePlugin {
public:
    FakePlugin(FakePluginLibraries& host, const FakePluginBehaviour& behaviour) : host_(host), behaviour_(behaviour) {
        // Paired with the destructor, so loaded is back at 0 once the plug-ins are all released.
        ++host_.loaded;
    }
    ~FakePlugin() override { --host_.loaded; }

    bool HasEntry(SusieEntry entry) const override { return behaviour_.entries.count(entry) > 0; }

    int GetPictureInfo(const std::string& fileName, int32_t offset, SusiePictureInfo& info) override {
        if (!Record(SusieEntry::GetPictureInfo, fileName, offset)) return kSusieNoFunction;
        int result = Result(behaviour_.infoResults, offset);
        // On any other result the caller's info stays as it was.
        if (result == kSusieOk) info = behaviour_.info;
        return result;
    }
    int GetPicture(const std::string& fileName, int32_t offset, SusieImage& image) override {
        return Picture(SusieEntry::GetPicture, fileName, offset, behaviour_.picture, image);
    }
    int GetPreview(const std::string& fileName, int32_t offset, SusieImage& image) override {
        return Picture(SusieEntry::GetPreview, fileName, offset, behaviour_.preview, image);
    }

    std::string GetPluginInfo(int index) override {
        // The text number travels in the offset field, so calls shows {GetPluginInfo, "", 1} for
        // text 1.
        if (!Record(SusieEntry::GetPluginInfo, "", index)) return {};
        return index >= 0 && static_cast<size_t>(index) < behaviour_.pluginInfo.size() ? behaviour_.pluginInfo[index]
                                                                                       : std::string();
    }
    bool IsSupported(const std::string& fileName, const std::string& head) override {
        // Noted before the entry check, so heads grows even for a plug-in without IsSupported. The
        // default entries leave IsSupported out: a test must add it before supported = true has
        // any effect.
        host_.heads.push_back(head);
        return Record(SusieEntry::IsSupported, fileName, 0) && behaviour_.supported;
    }

private:
    bool Record(SusieEntry entry, const std::string& fileName, int32_t offset) {
        host_.calls.push_back({entry, fileName, offset});
        if (HasEntry(entry)) return true;
        ++host_.callsToMissingEntries;
        return false;
    }
    static int Result(const std::map<int32_t, int>& results, int32_t offset) {
        auto it = results.find(offset);
        return it == results.end() ? kSusieOk : it->second;
    }
    int Picture(SusieEntry entry,
                const std::string& fileName,
                int32_t offset,
                const SusieImage& answer,
                SusieImage& image) {
        if (!Record(entry, fileName, offset)) return kSusieNoFunction;
        int result = Result(behaviour_.pictureResults, offset);
        if (result == kSusieOk) image = answer;
        return result;
    }

    FakePluginLibraries& host_;
    // A copy: changing the installed table later does not reach a plug-in already loaded.
    FakePluginBehaviour behaviour_;
};

}  // namespace

std::unique_ptr<SusiePlugin> FakePluginLibraries::Load(const std::string& fileName) {
    loads.push_back(fileName);
    auto failure = unloadable.find(fileName);
    // Overwritten on every Load, so an earlier reason does not linger. It is only a text: whether
    // a plug-in comes back depends on the installed table alone.
    loadFailure = failure == unloadable.end() ? "" : failure->second;
    auto it = installed.find(fileName);
    if (it == installed.end()) return nullptr;
    return std::make_unique<FakePlugin>(*this, it->second);
}

SystemDecodeResult FakeSystemCodecs::Decode(const std::string& path, SystemPictureSink& sink) {
    decoded.push_back(path);
    auto it = pictures.find(path);
    if (it == pictures.end()) return SystemDecodeResult::NoDecoder;
    const Picture& picture = it->second;
    // The sink sees nothing at all for such a picture.
    if (picture.failure != SystemDecodeResult::Decoded) return picture.failure;
    if (!sink.Begin(picture.width, picture.height, picture.orientation)) return SystemDecodeResult::Refused;
    // In two strips, as a decoder hands them over.
    const size_t stride = static_cast<size_t>(picture.width) * 4;
    // A height of 5 gives strips of 2 and 3 rows. A height of 1 gives first = 0, so the single row
    // comes in the second call.
    const int first = picture.height / 2;
    if (first > 0) sink.Rows(0, first, picture.bgra.data(), stride);
    sink.Rows(first, picture.height - first, picture.bgra.data() + stride * first, stride);
    return SystemDecodeResult::Decoded;
}

std::optional<Bitmap> FakeGdiPictureRenderer::Render(GdiPictureKind kind,
                                                     std::string_view bytes,
                                                     std::string* errorUtf8) {
    kinds.push_back(kind);
    // For fewer than four bytes substr gives a shorter view, which differs from "PICT" and is
    // refused.
    if (bytes.substr(0, 4) != "PICT") {
        if (errorUtf8) *errorUtf8 = "not a picture";
        return std::nullopt;
    }
    Bitmap bitmap(2, 1, Bitmap::Format::Rgb24);
    bitmap.Fill(Rgb{255, 255, 255});
    return bitmap;
}

}  // namespace vek::test
