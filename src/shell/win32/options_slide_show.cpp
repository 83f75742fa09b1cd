// The slide show of the options window ("スクリーンセーバー機能テスト"): the active list's candidates on
// the full-screen viewer, one every SpinEdit1 seconds, with the system's screen saver off for the
// session meanwhile, until a click, a key or a real mouse movement.
#include "platform/win32/dialog_data.h"
#include "resources/options_window_ids.h"
#include "shell/win32/options_window.h"

namespace vek::win32 {
namespace {

constexpr uint32_t kSecond = 1000;
constexpr char kPortsBusyText[] = "通信ポートが使用中なので、スクリーンセーバーテストを中止します。";
constexpr char kNoSlideText[] = "表示できる画像がありません。";

}  // namespace

void OptionsWindow::Button1Click() {
    if (parts_.viewer.OpenedForViewing()) return;
    savedSaverActive_ = parts_.system.ScreenSaverActive();
    parts_.system.SetScreenSaverActiveForSession(false);
    const bool busy = PortsBusy();
    if (busy || !slideShow_.Begin()) {
        parts_.system.SetScreenSaverActiveForSession(savedSaverActive_);
        if (busy) return TellPortsBusy();
        parts_.boxes.Show(MessageKind::Information, kNoSlideText, MessageButtons::Ok);
        return;
    }
    app_.PauseIntervalTimer();
    // However the viewer ends, the show's timer stops with it and the saver's state comes back.
    parts_.viewer.RestoreOnClose([this] {
        timer1_.Kill();
        parts_.system.SetScreenSaverActiveForSession(savedSaverActive_);
    });
    parts_.viewer.OpenForViewing();
    ShowSlide();
    slideShow_.AdvanceSlide();
    timer1_.Set(kSecond);
    parts_.viewer.HideCursor();
    // The music starts with the entry after the selected one; with none present the show is silent.
    if (testWithMusic_ && parts_.music.SelectNextMusic()) parts_.music.PlaySelectedMusic();
}

// A tick queued before the viewer closed, or one that comes while a box is open, does nothing.
void OptionsWindow::Timer1Timer() {
    if (!parts_.viewer.OpenedForViewing()) return timer1_.Kill();
    app_.RunGuardedChange([this] { SlideShowTick(); });
}

void OptionsWindow::SlideShowTick() {
    if (scheduler_.DesktopWindowPresent()) return;
    if (PortsBusy()) {
        timer1_.Kill();
        parts_.viewer.CloseViewer();
        return TellPortsBusy();
    }
    const int interval = ReadNumber(ControlText(Item(IDC_MODE_SPINEDIT1)), kSlideRange.minimum, kSlideRange.maximum);
    if (slideShow_.Tick(interval)) {
        ShowSlide();
        // Every file gone meanwhile (and dropped with Auto_LDel): nothing is left to show.
        if (!slideShow_.AdvanceSlide()) return parts_.viewer.CloseViewer();
    }
    if (parts_.music.MusicPlaying() && parts_.music.Mode() == MusicMode::Stopped) {
        parts_.music.StopMusic();
        parts_.viewer.ResetMouseMovement();
        if (parts_.music.SelectNextMusic()) parts_.music.PlaySelectedMusic();
    }
}

void OptionsWindow::ShowSlide() {
    parts_.viewer.ShowPicture(app_.ComposePreview(slideShow_.SlidePath(), slideShow_.SlideMode()));
}

bool OptionsWindow::PortsBusy() {
    return scheduler_.WatchedPortBusy();
}

void OptionsWindow::TellPortsBusy() {
    parts_.boxes.Show(MessageKind::Information, kPortsBusyText, MessageButtons::Ok);
}

}  // namespace vek::win32
