#include "compose/composition_report.h"

#include <exception>

#include "base/errors.h"

namespace vek {
namespace {

const char kStretchFailed[] = "全画面伸長することができませんでした。";
const char kUnreadable[] = "画像ファイルを読み込めませんでした。\n%s\n%s";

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
    // The file is in place (or gone) before a box opens, which may stay open for as long as the
    // user leaves it: a changer ended meanwhile leaves nothing under a temporary name. What went
    // wrong with the picture is still told before a failed write.
    std::exception_ptr writeFailure;
    try {
        WriteComposedWallpaper(services, file);
    } catch (const VekError&) {
        writeFailure = std::current_exception();
    }
    ReportComposition(file.result, picturePath, services.codePage, messages);
    if (writeFailure) std::rethrow_exception(writeFailure);
    return true;
}

}  // namespace vek
