#include "shell/preview.h"

#include <utility>

#include "compose/composition_report.h"

namespace vek {

namespace {

// The viewer's background is black: what a centred picture does not cover is black too.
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
                              TDisplayMode mode,
                              bool paletted,
                              bool manualDecColor) {
    // A centred picture is centred on the screen and cut to its central part; a tiled one stays at its
    // own size.
    const bool centred = mode == TDisplayMode::Centred;
    BlackBackground black(services.screen);
    CompositionServices onBlack{services.files, black, services.loader, services.codePage, services.programFolder};
    ComposedBitmap composed =
        ComposeBitmap(centred ? onBlack : services, path, mode, paletted, {manualDecColor, centred});
    ReportComposition(composed.result, path, services.codePage, messages);
    PreviewPicture preview;
    preview.placement = mode == TDisplayMode::Tiled ? PreviewPlacement::Tiled : PreviewPlacement::Centered;
    if (composed.result.picture == PictureOutcome::Drawn) preview.picture = std::move(composed.bitmap);
    return preview;
}

}  // namespace vek
