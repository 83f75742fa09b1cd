#include "candidates/wallpaper_change.h"

#include <utility>

#include "base/ansi_text.h"
#include "base/errors.h"
#include "candidates/monitor_pictures.h"
#include "compose/composition_report.h"
#include "picture/bmp_reader.h"

namespace vek {
namespace {

const char kEmptyList[] = "壁紙候補が登録されていません。";
const char kNoCandidateFile[] = "壁紙候補のファイルが見つかりません。壁紙は変更されませんでした。";
const char kVanished[] = "画像ファイル %s が見つかりません。";
const char kUnreachable[] = "画像ファイル %s に今は届きません (%s)。候補はリストに残します。";
// MAX_PATH less its terminating zero: the longest wallpaper path the desktop takes.
constexpr size_t kMaxDesktopPath = 259;

// Moves to a candidate whose file exists, starting at the current position. False when none exists:
// each candidate is looked at once at most. One that cannot be reached now (a share or a drive that
// is away) is passed over but kept, and the first such is named.
bool FindExistingCandidate(ChangeContext& c) {
    FileSystem& files = c.services.composition.files;
    bool named = false;
    for (int looked = 0, total = c.list.Count(); looked < total && !c.list.Empty(); ++looked) {
        if (c.list.Current() < 0) c.list.Select(0);
        int i = c.list.Current();
        c.state.CurrentPicturePath = c.list.Path(i);
        if (files.Exists(c.state.CurrentPicturePath)) return true;
        std::string why = files.WhyUnreachable(c.state.CurrentPicturePath);
        if (!why.empty() && !named) {
            const CodePage& codePage = c.services.composition.codePage;
            c.services.messages.Show(MessageKind::Warning,
                                     FillTemplate(kUnreachable, {codePage.AnsiToUtf8(c.state.CurrentPicturePath), why}),
                                     MessageButtons::Ok);
            named = true;
        }
        if (c.settings.Auto_LDel && why.empty()) {
            c.list.Delete(i);
            c.list.Select(i);
        } else {
            c.list.Select(i < c.list.Count() - 1 ? i + 1 : 0);
        }
    }
    return false;
}

bool IsBmp(const std::string& path, unsigned codePage) {
    return UpperAnsi(ExtractFileExt(path, codePage), codePage) == ".BMP";
}

// The desktop shows a plain colour, and says nothing, for a bitmap file it cannot read: such a file
// is named as the composition names it in the other modes.
bool DesktopCanRead(const ChangeContext& c, const std::string& path) {
    const CompositionServices& composition = c.services.composition;
    std::unique_ptr<FileReader> reader = composition.files.OpenForReading(path);
    CompositionResult unreadable;
    unreadable.picture = PictureOutcome::Unreadable;
    if (reader && CheckBmpFile(*reader, &unreadable.unreadableReason)) return true;
    ReportComposition(unreadable, path, composition.codePage, c.services.messages);
    return false;
}

// The file went away since it was found: the old VEKTEMP.BMP must not be shown for it.
void TellVanished(const ChangeContext& c) {
    const CodePage& codePage = c.services.composition.codePage;
    c.services.messages.Show(MessageKind::Warning,
                             FillTemplate(kVanished, {codePage.AnsiToUtf8(c.state.CurrentPicturePath)}),
                             MessageButtons::Ok);
}

void Apply(ChangeContext& c, bool writeStyle, const std::string& tile, const std::string& style) {
    bool applied;
    if (!writeStyle) {
        applied = c.services.system.SetWallpaper(c.state.CurrentPicturePath, false);
    } else {
        c.services.registry.WriteString("TileWallPaper", tile);
        c.services.registry.WriteString("WallPaperStyle", style);
        applied = c.services.system.SetWallpaper(c.state.CurrentPicturePath, true);
    }
    if (applied) c.syncCount = 0;
    c.state.WallpaperApplied = applied;
}

void ApplyToMonitors(ChangeContext& c) {
    const CompositionServices& composition = c.services.composition;
    const int current = c.list.Current();
    c.state.ComposedSourcePath = c.state.CurrentPicturePath;
    if (!ComposeForMonitors(composition, c.services.messages, c.settings, c.list, current,
                            {c.list.Path(current), c.list.Mode(current)}, c.usePalettedJpeg)) {
        TellVanished(c);
        return;
    }
    c.state.CurrentPicturePath = ComposedWallpaperPath(composition.programFolder);
    // The style is written every time: no one-screen mode stands for it, and a later one-screen
    // change then writes its own again.
    Apply(c, true, kMonitorsTile, kMonitorsStyle);
    c.state.LastAppliedMode = TDisplayMode::NoPlacement;
}

}  // namespace

bool ComposeForMonitors(const CompositionServices& composition,
                        MessageBoxes& messages,
                        const TSettings& settings,
                        const TCandidateList& list,
                        int after,
                        MonitorPicture primary,
                        bool paletted) {
    const MonitorChoice choice = settings.Monitors;
    std::vector<MonitorPicture> pictures =
        PicturesForMonitors(list, after, std::move(primary), settings.S_F_Flag, composition.files,
                            PicturesFor(choice, composition.screen.Facts()));
    CompositionSettings layout{settings.ManualDecColor, settings.Center};
    return ComposeDesktopWallpaper(composition, messages, choice, pictures, paletted, layout);
}

void SelectNextCandidate(ChangeOrder order, TCandidateList& list, Random& random, ShuffledRound& round) {
    const int n = list.Count(), s = list.Current();
    switch (order.NextStep()) {
        case ChangeOrder::Step::Random:
            list.Select(n > 0 ? static_cast<int>(random.Next(static_cast<uint32_t>(n))) : 0);
            break;
        case ChangeOrder::Step::Round:
            list.Select(n > 0 ? round.Next(list, random) : 0);
            break;
        case ChangeOrder::Step::Forward:
            list.Select(s < n - 1 ? s + 1 : 0);
            break;
        case ChangeOrder::Step::Backward:
            list.Select(s > 0 ? s - 1 : n - 1);
            break;
        case ChangeOrder::Step::Stay:
            break;
    }
}

void ChangeWallpaper(ChangeContext& c) {
    const CompositionServices& composition = c.services.composition;
    c.state.WallpaperApplied = false;
    c.state.PictureRefused = false;
    if (c.list.Empty()) throw VekError(kEmptyList);
    if (!FindExistingCandidate(c)) {
        c.services.messages.Show(MessageKind::Warning, kNoCandidateFile, MessageButtons::Ok);
        return;
    }

    const TDisplayMode mode = c.list.Mode(c.list.Current());
    c.state.CurrentMode = mode;
    if (HasSeveralMonitors(composition.screen.Facts())) {
        ApplyToMonitors(c);
        return;
    }

    // The desktop is handed a bitmap path of at most kMaxDesktopPath characters; a longer one is
    // composed like any other picture, into VEKTEMP.BMP of the program folder.
    const bool desktopPlaces = mode == TDisplayMode::Centred || mode == TDisplayMode::Tiled;
    if (!desktopPlaces || !IsBmp(c.state.CurrentPicturePath, composition.codePage.Number()) ||
        c.state.CurrentPicturePath.size() > kMaxDesktopPath) {
        c.state.ComposedSourcePath = c.state.CurrentPicturePath;
        CompositionSettings settings{c.settings.ManualDecColor, c.settings.Center};
        if (!ComposeWallpaper(composition, c.services.messages, c.state.CurrentPicturePath, mode, c.usePalettedJpeg,
                              settings)) {
            TellVanished(c);
            return;
        }
        c.state.CurrentPicturePath = ComposedWallpaperPath(composition.programFolder);
    } else if (!DesktopCanRead(c, c.state.CurrentPicturePath)) {
        c.state.PictureRefused = true;
        return;
    }

    // The desktop itself only centres ("0") or tiles ("1"); every other mode was composed to be centred.
    const std::string tile = mode == TDisplayMode::Tiled ? "1" : "0";
    const bool writeStyle = c.state.LastAppliedMode != mode;
    Apply(c, writeStyle, tile, tile);
    c.state.LastAppliedMode = mode;
}

void DeleteCurrentCandidate(ChangeOrder order, TCandidateList& list) {
    int i = list.Current();
    list.Delete(i);
    list.Select(order.ForwardOnly() ? i - 1 : i);
}

void RetryAfterFailedChange(ChangeContext& c) {
    if (!c.settings.Auto_LDel) return;
    FileSystem& files = c.services.composition.files;
    // An empty list here was emptied by a change that has already told the user. A candidate that
    // cannot be reached now is not deleted: it has been named, and may be back tomorrow.
    while (!c.state.WallpaperApplied && !c.state.PictureRefused && !c.list.Empty()) {
        if (c.list.Current() >= 0 && !files.WhyUnreachable(c.list.Path(c.list.Current())).empty()) break;
        DeleteCurrentCandidate(c.settings.S_F_Flag, c.list);
        SelectNextCandidate(c.settings.S_F_Flag, c.list, c.services.random, c.state.Round);
        ChangeWallpaper(c);
    }
}

void ChangeToNextWallpaper(ChangeContext& c) {
    c.settings.S_F_Flag.AddForward();
    SelectNextCandidate(c.settings.S_F_Flag, c.list, c.services.random, c.state.Round);
    ChangeWallpaper(c);
    RetryAfterFailedChange(c);
}

void ChangeToPreviousWallpaper(ChangeContext& c) {
    c.settings.S_F_Flag.MakeBackwardOnly();
    SelectNextCandidate(c.settings.S_F_Flag, c.list, c.services.random, c.state.Round);
    ChangeWallpaper(c);
    RetryAfterFailedChange(c);
}

}  // namespace vek
