/*
 * Runs one slide show from start to end, joining the settings, the slide chooser, the music and
 * the window. Start reads the settings, then either asks the session to end or loads the lists and
 * starts the ticks. A tick checks the reasons to end first, then shows a picture if one is due and
 * moves the music on. A chosen entry is composed into a bitmap for the window, and the outcome
 * decides whether that entry may come up again. Start must run before Tick, because it fills the
 * settings and makes music_.
 */
#include "saver/saver_desktop.h"

#include "compose/composition_report.h"
#include "saver/saver_composition.h"

namespace vek {
namespace {

constexpr char kNoDataMessage[] = "Vekチェンジャーのデータがありません。終了します。";

}  // namespace

// show_ keeps a reference to settings_, so it sees the values that Start reads later.
SaverDesktop::SaverDesktop(const SaverServices& services, SaverDesktopWindow& window, bool fullScreen)
    : services_(services),
      window_(window),
      fullScreen_(fullScreen),
      session_(fullScreen, window),
      show_(settings_, services.files, services.random) {}

void SaverDesktop::Start() {
    paletted_ = services_.screen.Facts().paletteDevice;
    ReadSlideShowSettings(settings_, services_.profile);
    ports_ = PortSelectToChecks(settings_.PortSelect);
    // Boxes of the running show go through RunBox, so ticks wait while one is open.
    services_.showMessages.SetModalRunner([this](const std::function<void()>& box) { return RunBox(box); });
    if (settings_.FOLDER == kNoDataFolder) {
        // This calls the session directly: the cursor is hidden only at Started, so RunBox's
        // showing and hiding is not needed yet.
        session_.RunModal(
            [&] { services_.messages.Show(MessageKind::Information, kNoDataMessage, MessageButtons::Ok); });
        session_.RequestEnd();
        return;
    }
    if (PortBusy()) {
        session_.RequestEnd();
        return;
    }
    window_.ShowBusyCursor(true);
    StartShow();
    window_.ShowBusyCursor(false);
    // Ticks begin only after StartShow has made music_, which Tick uses without a null check.
    window_.StartTicks();
    session_.Started();
    // The system and other programs read this state; the full-screen run alone sets it, and the
    // program resets it on every way out.
    if (fullScreen_) services_.systemParameters.SetScreenSaverRunning(true);
}

void SaverDesktop::StartShow() {
    // The wallpaper as the desktop records it (what the profile's "Desktop" section maps to).
    show_.LoadLists(services_.clock.Now(), services_.codePage, services_.registry.ReadString("Wallpaper").value_or(""));
    window_.EnterFolder(settings_.FOLDER);
    // Seeded before the music starts and before the first tick picks a picture, so both draw from
    // the new sequence.
    services_.random.Seed(services_.clock.TickCount());
    MusicOrder order = settings_.S_F_Flag.IsRandom() ? MusicOrder::Random : MusicOrder::Forward;
    music_ = std::make_unique<SaverMusic>(show_.Music(),
                                          MusicSearch{services_.music, order, settings_.Auto_LDel, &services_.random},
                                          services_.codePage.Number());
    // Starts the first piece now instead of one tick later.
    if (settings_.PlayMusic) MusicStep();
}

bool SaverDesktop::PortBusy() {
    return WatchedPortBusy(settings_.CP_Check, ports_, services_.ports);
}

void SaverDesktop::Tick() {
    // The window answers while a picture is read (a slow plug-in): its ticks wait, one read at a time.
    if (session_.InModalCall() || session_.Ended() || reading_) return;
    if (window_.HostGone()) {
        session_.RequestEnd();
        return;
    }
    if (PortBusy()) {
        music_->StopMusic();
        session_.RequestEnd();
        return;
    }
    // With SS_C_TM at 5, LoadLists leaves the counter at 4, so the first tick is due at once and
    // then every fifth one.
    if (show_.Tick()) {
        ScreenFacts screen = services_.screen.Facts();
        if (fullScreen_ && HasSeveralMonitors(screen)) {
            ShowMonitorPictures(PicturesFor(settings_.Monitors, screen));
        } else if (std::optional<TCandidateEntry> next = show_.SelectNextPicture()) {
            ShowPicture(*next);
        } else {
            // No candidate exists on disk, so the empty bitmap clears the previous slide.
            window_.ShowSlide(Bitmap());
        }
    }
    if (settings_.PlayMusic) MusicStep();
}

void SaverDesktop::MusicStep() {
    // Only a device failure is told; MusicTick drops an entry of an unplayable kind from the list
    // without a box.
    std::optional<PlayResult> played = MusicTick(*music_, show_.Music());
    if (played && played->outcome == PlayOutcome::DeviceFailed) {
        services_.showMessages.Show(MessageKind::Warning, played->error.text, MessageButtons::Ok);
    }
}

void SaverDesktop::ShowPicture(const TCandidateEntry& entry) {
    SaverSlide slide =
        WhileReading([&] { return ComposeSaverPicture(Composition(), entry.Path, entry.Mode, paletted_); });
    // A file gone since it was chosen leaves the previous slide.
    if (slide.result.picture == PictureOutcome::Missing) return;
    // Only the bitmap is moved out; slide.result is still read below. Unless the file was missing,
    // the bitmap is shown even if the picture was not drawn.
    window_.ShowSlide(std::move(slide.bitmap));
    // A picture that cannot be read is not tried again this run.
    if (slide.result.picture != PictureOutcome::Drawn) show_.SkipForRun(show_.PictureIndex());
    ReportComposition(slide.result, entry.Path, services_.codePage, services_.showMessages);
}

void SaverDesktop::ShowMonitorPictures(int count) {
    std::vector<MonitorPicture> pictures;
    std::vector<int> indexes;
    for (int i = 0; i < count; ++i) {
        // Each call moves PictureIndex on, so the index is stored beside its picture. A short list
        // repeats: with two existing files, three monitors and list order from index 0, the
        // choices are 1, 0, 1.
        std::optional<TCandidateEntry> next = show_.SelectNextPicture();
        if (!next) break;
        pictures.push_back({next->Path, next->Mode});
        indexes.push_back(show_.PictureIndex());
    }
    if (pictures.empty()) {
        window_.ShowSlide(Bitmap());
        return;
    }
    SaverDesktopSlide slide =
        WhileReading([&] { return ComposeSaverDesktop(Composition(), settings_.Monitors, pictures, paletted_); });
    window_.ShowSlide(std::move(slide.bitmap));
    // Result i belongs to pictures[i] and indexes[i], so the three must stay in the same order.
    for (size_t i = 0; i < slide.results.size(); ++i) {
        const PictureOutcome outcome = slide.results[i].picture;
        // A missing file is not skipped for the run, since SelectNextPicture checks again each
        // time whether it exists.
        if (outcome != PictureOutcome::Drawn && outcome != PictureOutcome::Missing) show_.SkipForRun(indexes[i]);
        ReportComposition(slide.results[i], pictures[i].path, services_.codePage, services_.showMessages);
    }
}

CompositionServices SaverDesktop::Composition() {
    return {services_.files, services_.screen, services_.loader, services_.codePage, services_.files.ProgramFolder()};
}

bool SaverDesktop::RunBox(const std::function<void()>& box) {
    // The cursor changes inside the call, so a box refused because another is open leaves it
    // alone. It is hidden again before RunModal carries out a pending end.
    return session_.RunModal([&] {
        if (fullScreen_) window_.ShowCursor(true);
        box();
        if (fullScreen_) window_.ShowCursor(false);
    });
}

}  // namespace vek
