// What a plug-in hands back, through the whole loader: the information record, the BITMAPINFO block
// and the pixel block are all untrusted. The loader must end in a picture or a reported error, never
// in a crash or an exception.
#include <cstdlib>

#include "picture/dib_decoder.h"
#include "picture/vekall.h"
#include "plugin_image_input.h"
#include "support/picture_fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vek;
    auto input = fuzz::ParsePluginImageInput(std::string_view(reinterpret_cast<const char*>(data), size));
    static const char* const kFiles[4] = {"C:\\A.GIF", "C:\\A.JPG", "C:\\A.PIC", "C:\\A.JPG"};
    static const char* const kPlugins[4] = {"ifgif.spi", "ifjpeg.spi", "ifpic.spi", "ifjpeg.spi"};
    const int row = input.control & 3;
    // Pictures near the memory limit only make the runs slow; the unit tests cover the limit itself.
    std::string reason;
    if (!ParseDibHeader(input.info, 16u << 20, &reason) && reason == kBitmapTooLarge) return 0;

    test::FakeLoaderPlatform rig;
    rig.screen.facts.bitsPerPixel = input.control & 4 ? 8 : 24;

    test::FakePluginBehaviour behaviour;
    behaviour.picture = behaviour.preview = {input.info, input.pixels};
    // The JPEG row sizes its bitmap from the record: take it from the header's width and height fields.
    auto field = [&](size_t at) -> int32_t {
        if (input.info.size() < at + 4) return 0;
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(input.info[at + i]);
        return static_cast<int32_t>(v);
    };
    behaviour.info.width = field(4);
    behaviour.info.height = field(8);
    if (std::abs(static_cast<int64_t>(behaviour.info.width) * behaviour.info.height) > (1 << 22)) return 0;
    behaviour.info.xDensity = static_cast<uint16_t>((input.control >> 3) & 3);
    behaviour.info.yDensity = static_cast<uint16_t>((input.control >> 5) & 7);
    rig.plugins.installed[kPlugins[row]] = behaviour;

    TVekAll loader(rig.Platform());
    loader.SetPreView(row == 3);
    loader.SetPictureName(kFiles[row]);
    if (rig.plugins.loaded != 0) std::abort();
    if (loader.Error() == 0) {
        if (loader.Picture().Empty() || !rig.messages.shown.empty()) std::abort();
    } else if (rig.messages.shown.size() != 1 || !loader.PictureName().empty()) {
        std::abort();
    }
    return 0;
}
