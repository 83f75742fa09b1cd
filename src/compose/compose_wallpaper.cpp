/*
 * Turns one picture file into a wallpaper bitmap, held in memory or written to a replacement file.
 * The rows of the decoded picture flow into a WallpaperSink, which asks a canvas maker for its
 * target, so the same path serves both outputs. A picture that cannot be drawn is reported in the
 * result, while lack of memory and a failed write leave as VekError. For the file output,
 * composing and committing are separate steps: ComposeWallpaperFile hands back an uncommitted
 * file, and WriteComposedWallpaper puts it in place.
 */
#include "compose/compose_wallpaper.h"

#include <algorithm>
#include <memory>
#include <new>

#include "base/ansi_text.h"
#include "base/device_names.h"
#include "base/errors.h"
#include "compose/wallpaper_sink.h"
#include "compose/work_canvas.h"
#include "picture/bmp_reader.h"
#include "picture/jpeg_decoder.h"
#include "picture/orienting_row_sink.h"
#include "picture/threaded_row_sink.h"

namespace vek {
namespace {

const char kWriteFailed[] = "ファイル %s を書き込めませんでした。";
const char kNoMemory[] = "メモリが足りないため、%s を壁紙にできませんでした。";
// From this many pixels decoded, decoding runs beside the rest of the composition.
constexpr int64_t kThreadedFromPixels = 4'000'000;

// Compares exactly, so the extension must already be in upper case and include its dot.
bool HasExtension(const std::string& upperExt, std::initializer_list<const char*> extensions) {
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return upperExt == e; });
}

CompositionResult Outcome(PictureOutcome picture, std::string reason = {}) {
    CompositionResult result;
    result.picture = picture;
    result.unreadableReason = std::move(reason);
    return result;
}

// Reads the picture by its kind and hands its rows to the sink.
CompositionResult DrawPicture(const CompositionServices& services,
                              const std::string& picturePath,
                              bool paletted,
                              PictureRowSink& sink) {
    unsigned codePage = services.codePage.Number();
    // Opening a device name opens the device, whose read may never end.
    if (NamesDevice(picturePath, codePage)) return Outcome(PictureOutcome::Unreadable, kDeviceNameReason);
    // Upper-casing first lets "photo.Jpg" match ".JPG" below.
    std::string ext = UpperAnsi(ExtractFileExt(picturePath, codePage), codePage);
    if (HasExtension(ext, {".JPG", ".JPEG"})) {
        // Read as it is decoded: the compressed picture is never held whole either.
        std::unique_ptr<FileReader> reader = services.files.OpenForReading(picturePath);
        if (!reader) return Outcome(PictureOutcome::Unreadable);
        // A photo is turned the right way up beside the decoding, as its rows reach the worker.
        OrientingRowSink oriented(sink);
        // Rows pass from the decoder through `threaded` to `oriented` and then to `sink`. The
        // Finish calls follow that order, because `threaded` may still hold rows that `oriented`
        // has to receive before it is finished itself. Both run before the outcome is looked at,
        // so an unreadable picture ends the chain the same way.
        ThreadedRowSink threaded(oriented, kThreadedFromPixels);
        JpegResult result = DecodeJpeg(*reader, paletted, threaded);
        threaded.Finish();
        oriented.Finish();
        if (result.outcome == JpegOutcome::Unreadable) return Outcome(PictureOutcome::Unreadable, result.error);
        return {};
    }
    if (ext == ".BMP") {
        // When the file cannot be read, `bytes` is empty, decoding is skipped and the outcome is
        // Unreadable with an empty reason.
        std::optional<std::string> bytes = services.files.ReadWhole(picturePath);
        std::string error;
        std::optional<Bitmap> picture;
        if (bytes) picture = DecodeBmp(*bytes, &error);
        // Frees the file's bytes before the rows are fed, so that they are not held beside the
        // decoded bitmap while the sink works.
        bytes.reset();
        if (!picture || picture->Empty()) return Outcome(PictureOutcome::Unreadable, error);
        FeedBitmap(*picture, sink);
        return {};
    }
    // Every other extension goes to the loader; its refusal has an outcome of its own and carries
    // no reason.
    std::optional<Bitmap> picture = services.loader.LoadPicture(picturePath);
    if (!picture || picture->Empty()) return Outcome(PictureOutcome::LoaderRefused);
    FeedBitmap(*picture, sink);
    return {};
}

// The canvas is backed by memory or by a file according to `asFile`, and the caller must take the
// matching kind out of it.
struct Composed {
    CompositionResult result;
    WorkCanvas canvas;
};

// Checks for the file before any canvas is made, so a missing picture creates no replacement file
// and comes back with a default canvas.
Composed Compose(const CompositionServices& services,
                 const std::string& picturePath,
                 TDisplayMode mode,
                 bool paletted,
                 const CompositionSettings& settings,
                 bool asFile) {
    if (!services.files.Exists(picturePath)) return {Outcome(PictureOutcome::Missing), {}};
    ScreenFacts screen = services.screen.Facts();
    // Captures by reference: it may be called only while this function's locals live, which holds
    // for the sink below.
    CanvasMaker makeCanvas = [&](Size size, const WorkFormat& format, bool prefill) {
        if (!asFile) return WorkCanvas::InMemory(size, format, screen.desktopColour, prefill);
        std::unique_ptr<ReplacementFile> file =
            services.files.CreateReplacement(ComposedWallpaperPath(services.programFolder));
        return WorkCanvas::IntoFile(size, format, screen.desktopColour, prefill, std::move(file));
    };
    // A screen-sized canvas finished without any picture rows, for when there is nothing to place.
    auto background = [&] {
        WorkCanvas canvas = makeCanvas({screen.width, screen.height},
                                       ChooseWorkFormat(nullptr, screen, settings.manualDecColor), false);
        canvas.Finish();
        return canvas;
    };
    // Nothing of the picture is drawn without a placement, so it is not read.
    if (mode == TDisplayMode::NoPlacement) return {{}, background()};

    WallpaperSink sink(mode, settings, screen, makeCanvas);
    // The sink is finished before its stretch result and canvas are asked for. If no picture ever
    // began, as with a refused device name, the background canvas takes its place, and the outcome
    // in `result` still tells why.
    Composed composed{DrawPicture(services, picturePath, paletted, sink), {}};
    sink.Finish();
    composed.result.stretchFailed = sink.StretchFailed();
    composed.canvas = sink.Begun() ? sink.TakeResult() : background();
    return composed;
}

// A picture at its own size (tiled, a failed fit) can need more memory than a 32-bit process has.
Composed ComposeReportingMemory(const CompositionServices& services,
                                const std::string& picturePath,
                                TDisplayMode mode,
                                bool paletted,
                                const CompositionSettings& settings,
                                bool asFile) {
    try {
        return Compose(services, picturePath, mode, paletted, settings, asFile);
    } catch (const std::bad_alloc&) {
        // Replaces the allocation failure with a VekError that names the picture; ThrowNoMemoryFor
        // always throws, so no return value is needed here.
        ThrowNoMemoryFor(services, picturePath);
    }
}

}  // namespace

ComposedBitmap ComposeBitmap(const CompositionServices& services,
                             const std::string& picturePath,
                             TDisplayMode mode,
                             bool paletted,
                             const CompositionSettings& settings) {
    Composed composed = ComposeReportingMemory(services, picturePath, mode, paletted, settings, false);
    return {std::move(composed.result), composed.canvas.TakeBitmap()};
}

// The caller owns the returned file, and should look at the result before committing it: for a
// missing picture no canvas was composed.
ComposedFile ComposeWallpaperFile(const CompositionServices& services,
                                  const std::string& picturePath,
                                  TDisplayMode mode,
                                  bool paletted,
                                  const CompositionSettings& settings) {
    Composed composed = ComposeReportingMemory(services, picturePath, mode, paletted, settings, true);
    return {std::move(composed.result), composed.canvas.TakeFile()};
}

void WriteComposedWallpaper(const CompositionServices& services, ComposedFile& file) {
    std::string path = ComposedWallpaperPath(services.programFolder);
    // A result without a file is treated like a refused commit, and both throw with the target
    // path.
    if (!file.file || !file.file->Commit()) {
        throw VekError(FillTemplate(kWriteFailed, {services.codePage.AnsiToUtf8(path)}));
    }
}

bool UsePalettedJpeg(const ScreenFacts& screen, bool manualDecColor) {
    return screen.paletteDevice || manualDecColor;
}

// Joins the two as they are: no separator is added between folder and name.
std::string ComposedWallpaperPath(const std::string& programFolder) {
    return programFolder + kComposedWallpaperName;
}

// The path is converted from the ANSI code page because the message text is UTF-8.
void ThrowNoMemoryFor(const CompositionServices& services, const std::string& picturePath) {
    throw VekError(FillTemplate(kNoMemory, {services.codePage.AnsiToUtf8(picturePath)}));
}

}  // namespace vek
