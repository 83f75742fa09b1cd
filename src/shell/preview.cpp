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

// A screen of the thumbnail's size: the composition fits the picture to it.
class ThumbnailScreen : public Screen {
public:
    ThumbnailScreen(Screen& screen, int width, int height) : screen_(screen), width_(width), height_(height) {}
    ScreenFacts Facts() override {
        ScreenFacts facts = screen_.Facts();
        facts.width = width_;
        facts.height = height_;
        return facts;
    }

private:
    Screen& screen_;
    int width_, height_;
};

}  // namespace

std::optional<Bitmap> ComposeThumbnail(const CompositionServices& services,
                                       const std::string& path,
                                       int width,
                                       int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    ThumbnailScreen small(services.screen, width, height);
    CompositionServices onSmall{services.files, small, services.loader, services.codePage, services.programFolder};
    ComposedBitmap composed = ComposeBitmap(onSmall, path, TDisplayMode::Scaled, false, {});
    if (composed.result.picture != PictureOutcome::Drawn) return std::nullopt;
    return std::move(composed.bitmap);
}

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
