#include "shell/preview.h"

#include <utility>

#include "compose/composition_report.h"

namespace vek {

namespace {

// The viewer's background is black: what the picture does not cover in mode 0 is black too.
class BlackBackground : public Screen {
public:
    explicit BlackBackground(Screen& screen) : screen_(screen) {}
    ScreenFacts Facts() override {
        ScreenFacts facts = screen_.Facts();
        facts.desktopColour = Rgb{0, 0, 0};
        return facts;
    }

private:
    Screen& screen_;
};

}  // namespace

PreviewPicture ComposePreview(const CompositionServices& services,
                              MessageBoxes& messages,
                              const std::string& path,
                              uint8_t mode,
                              bool paletted,
                              bool manualDecColor) {
    // Mode 0 is centred on the screen and cut to its central part; mode 1 stays at its own size.
    BlackBackground black(services.screen);
    CompositionServices onBlack{services.files, black, services.loader, services.codePage, services.programFolder};
    ComposedBitmap composed =
        ComposeBitmap(mode == 0 ? onBlack : services, path, mode, paletted, {manualDecColor, mode == 0});
    ReportComposition(composed.result, path, services.codePage, messages);
    PreviewPicture preview;
    preview.placement = mode == 1 ? PreviewPlacement::Tiled : PreviewPlacement::Centered;
    if (composed.result.picture == PictureOutcome::Drawn) preview.picture = std::move(composed.bitmap);
    return preview;
}

}  // namespace vek
