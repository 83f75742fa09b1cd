#include "saver/win32/desktop_form.h"

#include <imm.h>
#include <windowsx.h>

#include "compose/composition_report.h"
#include "platform/win32/bitmap_painting.h"
#include "saver/saver_composition.h"
#include "saver/win32/password_libraries.h"

namespace vek::win32 {
namespace {

constexpr UINT_PTR kTimer1 = 1;
constexpr UINT kTickMilliseconds = 1000;
constexpr char kNoDataMessage[] = "Vekチェンジャーのデータがありません。終了します。";
// The changer writes the data folder when it first runs; until then the key reads this.
constexpr char kNoDataFolder[] = "XXX";

WindowClass FormClass(const wchar_t* name) {
    WindowClass windowClass{name};
    // Nothing is ever erased: the window paints every pixel itself.
    windowClass.background = nullptr;
    return windowClass;
}

}  // namespace

TDesktopForm::TDesktopForm(SaverPlatform& platform, HWND previewHost)
    : platform_(platform),
      previewHost_(previewHost),
      session_(previewHost == nullptr, *this),
      show_(settings_, platform.files, platform.random) {
    if (previewHost_) {
        CreatePreview();
    } else {
        CreateFullScreen();
    }
    FormCreate();
}

void TDesktopForm::CreateFullScreen() {
    // A tool window has no task-bar entry; topmost, it covers the task bar too.
    Create(FormClass(kScreenSaverClass), kScreenSaverClass, WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, 0,
           0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr);
    SetForegroundWindow(hwnd());
    // Keys reach the window as they are, never an input method's composition.
    ImmAssociateContext(hwnd(), nullptr);
}

void TDesktopForm::CreatePreview() {
    // Disabled, so the host keeps every mouse and keyboard input.
    ShowWindow(previewHost_, SW_SHOW);
    RECT host{};
    GetWindowRect(previewHost_, &host);
    Create(FormClass(L"TDesktopForm"), kScreenSaverClass, WS_CHILD | WS_DISABLED | WS_VISIBLE, 0, 0, 0,
           host.right - host.left, host.bottom - host.top, previewHost_);
}

void TDesktopForm::FormCreate() {
    paletted_ = platform_.screen.Facts().paletteDevice;
    ReadSlideShowSettings(settings_, platform_.profile);
    ports_ = PortSelectToChecks(settings_.PortSelect);
    platform_.messages.SetOwner(hwnd());
    platform_.showMessages.SetModalRunner([this](const std::function<void()>& box) { return RunBox(box); });
    if (settings_.FOLDER == kNoDataFolder) {
        session_.RunModal(
            [&] { platform_.messages.Show(MessageKind::Information, kNoDataMessage, MessageButtons::Ok); });
        session_.RequestEnd();
        return;
    }
    if (PortBusy()) {
        session_.RequestEnd();
        return;
    }
    StartShow();
    SetTimer(hwnd(), kTimer1, kTickMilliseconds, nullptr);
    session_.Started();
    // The system and other programs read this state; the full-screen run alone sets it, and the
    // program resets it on every way out.
    if (!previewHost_) platform_.systemParameters.SetScreenSaverRunning(true);
}

void TDesktopForm::StartShow() {
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    // The wallpaper as the desktop records it (what the profile's "Desktop" section maps to).
    show_.LoadLists(platform_.clock.Now(), platform_.codePage, platform_.registry.ReadString("Wallpaper").value_or(""));
    SetCurrentDirectoryA(settings_.FOLDER.c_str());
    platform_.random.Seed(platform_.clock.TickCount());
    MusicOrder order = settings_.S_F_Flag.IsRandom() ? MusicOrder::Random : MusicOrder::Forward;
    music_ = std::make_unique<SaverMusic>(show_.Music(),
                                          MusicSearch{platform_.music, order, settings_.Auto_LDel, &platform_.random},
                                          platform_.codePage.Number());
    if (settings_.PlayMusic) MusicStep();
    SetCursor(previous);
}

void TDesktopForm::FormDestroy() {
    KillTimer(hwnd(), kTimer1);
    PostQuitMessage(0);
}

void TDesktopForm::FormPaint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    RECT client{};
    GetClientRect(hwnd(), &client);
    if (!slide_.Empty()) {
        PaintBitmap(dc, slide_, client);
    } else {
        // Without a slide the preview shows silver, the full screen black.
        int brush = previewHost_ ? LTGRAY_BRUSH : BLACK_BRUSH;
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(brush)));
    }
    EndPaint(hwnd(), &paint);
}

bool TDesktopForm::PortBusy() {
    return settings_.CP_Check && CountBusyPorts(ports_, platform_.ports) > 0;
}

void TDesktopForm::Timer1Timer() {
    // A tick during the password dialog or a message box does nothing.
    if (session_.InModalCall() || session_.Ended()) return;
    // The host may go without destroying its children first.
    if (previewHost_ && !IsWindow(previewHost_)) {
        session_.RequestEnd();
        return;
    }
    if (PortBusy()) {
        music_->StopMusic();
        session_.RequestEnd();
        return;
    }
    if (show_.Tick()) {
        std::optional<TCandidateEntry> next = show_.SelectNextPicture();
        if (next) {
            ShowPicture(*next);
        } else {
            slide_ = Bitmap();
            InvalidateRect(hwnd(), nullptr, FALSE);
        }
    }
    if (settings_.PlayMusic) MusicStep();
}

void TDesktopForm::MusicStep() {
    std::optional<PlayResult> played = MusicTick(*music_, show_.Music());
    if (played && played->outcome == PlayOutcome::DeviceFailed) ReportOnce(played->error.text);
}

void TDesktopForm::ShowPicture(const TCandidateEntry& entry) {
    CompositionServices services{platform_.files, platform_.screen, platform_.loader, platform_.codePage,
                                 platform_.files.ProgramFolder()};
    SaverSlide slide = ComposeSaverPicture(services, entry.Path, entry.Mode, paletted_);
    // A file gone since it was chosen leaves the previous slide.
    if (slide.result.picture == PictureOutcome::Missing) return;
    slide_ = std::move(slide.bitmap);
    InvalidateRect(hwnd(), nullptr, FALSE);
    UpdateWindow(hwnd());
    // A picture that cannot be read is not tried again this run.
    if (slide.result.picture != PictureOutcome::Drawn) show_.SkipForRun(show_.PictureIndex());
    ReportComposition(slide.result, entry.Path, platform_.codePage, platform_.showMessages);
}

void TDesktopForm::ReportOnce(const std::string& text) {
    platform_.showMessages.Show(MessageKind::Warning, text, MessageButtons::Ok);
}

bool TDesktopForm::RunBox(const std::function<void()>& box) {
    return session_.RunModal([&] {
        if (!previewHost_) ::ShowCursor(TRUE);
        box();
        if (!previewHost_) ::ShowCursor(FALSE);
    });
}

void TDesktopForm::ImgDTPMouseMove(LPARAM position) {
    POINT at{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    ClientToScreen(hwnd(), &at);
    session_.MouseMoved(ScreenPoint{at.x, at.y});
}

LRESULT TDesktopForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            FormPaint();
            return 0;
        case WM_TIMER:
            if (wParam == kTimer1) Timer1Timer();
            return 0;
        case WM_MOUSEMOVE:
            ImgDTPMouseMove(lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            session_.KeyPressed();
            return 0;
        case WM_SYSCOMMAND:
            // The system starts no second screen saver over this one.
            if ((wParam & 0xFFF0) == SC_SCREENSAVE) return 1;
            break;
        case WM_CLOSE:
            session_.RequestEnd();
            return 0;
        case WM_DESTROY:
            FormDestroy();
            return 0;
    }
    return Default(message, wParam, lParam);
}

ScreenPoint TDesktopForm::CursorPosition() {
    POINT at{};
    GetCursorPos(&at);
    return ScreenPoint{at.x, at.y};
}

void TDesktopForm::ShowCursor(bool shown) {
    ::ShowCursor(shown ? TRUE : FALSE);
}

bool TDesktopForm::PasswordRequired() {
    return ScreenSaverPasswordRequired(platform_.registry);
}

PasswordAnswer TDesktopForm::VerifyPassword() {
    return VerifyScreenSavePassword(hwnd());
}

void TDesktopForm::CloseWindow() {
    DestroyWindow(hwnd());
}

}  // namespace vek::win32
