#include "compose/composition_report.h"

#include <exception>
#include <functional>

#include "base/errors.h"

namespace vek {
namespace {

const char kStretchFailed[] = "全画面伸長することができませんでした。";
const char kUnreadable[] = "画像ファイルを読み込めませんでした。\n%s\n%s";

// The file is in place (or gone) before a box opens, which may stay open for as long as the user
// leaves it: a changer ended meanwhile leaves nothing under a temporary name. What went wrong with
// the pictures is still told before a failed write.
void PutInPlaceThenReport(const CompositionServices& services,
                          std::unique_ptr<ReplacementFile>& file,
                          const std::function<void()>& report) {
    std::exception_ptr writeFailure;
    try {
        ComposedFile composed{{}, std::move(file)};
        WriteComposedWallpaper(services, composed);
    } catch (const VekError&) {
        writeFailure = std::current_exception();
    }
    report();
    if (writeFailure) std::rethrow_exception(writeFailure);
}

}  // namespace

void ReportComposition(const CompositionResult& result,
                       const std::string& picturePath,
                       const CodePage& codePage,
                       MessageBoxes& messages) {
    if (result.picture == PictureOutcome::Unreadable) {
        messages.Show(MessageKind::Warning,
                      FillTemplate(kUnreadable, {codePage.AnsiToUtf8(picturePath), result.unreadableReason}),
                      MessageButtons::Ok);
    }
    if (result.stretchFailed) messages.Show(MessageKind::Information, kStretchFailed, MessageButtons::Ok);
}

bool ComposeWallpaper(const CompositionServices& services,
                      MessageBoxes& messages,
                      const std::string& picturePath,
                      TDisplayMode mode,
                      bool paletted,
                      const CompositionSettings& settings) {
    ComposedFile file = ComposeWallpaperFile(services, picturePath, mode, paletted, settings);
    if (file.result.picture == PictureOutcome::Missing) return false;
    PutInPlaceThenReport(services, file.file,
                         [&] { ReportComposition(file.result, picturePath, services.codePage, messages); });
    return true;
}

bool ComposeDesktopWallpaper(const CompositionServices& services,
                             MessageBoxes& messages,
                             MonitorChoice choice,
                             const std::vector<MonitorPicture>& pictures,
                             bool paletted,
                             const CompositionSettings& settings) {
    ComposedDesktopFile file = ComposeDesktopFile(services, choice, pictures, paletted, settings);
    if (file.results.empty() || file.results[0].picture == PictureOutcome::Missing) return false;
    PutInPlaceThenReport(services, file.file, [&] {
        // The same picture on every monitor is told once.
        for (size_t i = 0; i < file.results.size() && i < pictures.size(); ++i)
            ReportComposition(file.results[i], pictures[i].path, services.codePage, messages);
    });
    return true;
}

}  // namespace vek
