#include "compose/composition_report.h"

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
                      uint8_t mode,
                      bool paletted,
                      const CompositionSettings& settings) {
    ComposedFile file = ComposeWallpaperFile(services, picturePath, mode, paletted, settings);
    if (file.result.picture == PictureOutcome::Missing) return false;
    ReportComposition(file.result, picturePath, services.codePage, messages);
    WriteComposedWallpaper(services, file);
    return true;
}

}  // namespace vek
