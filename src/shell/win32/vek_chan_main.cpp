// Entry of the resident changer: the splash, the single-instance lock, the five forms in their fixed
// order, the hidden starts, and the message loop.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/win32/win32_screen.h"
#include "picture/vekall_picture_source.h"
#include "platform/win32/gdi_picture_renderer_win32.h"
#include "platform/win32/mci_music_device.h"
#include "platform/random.h"
#include "platform/win32/command_line.h"
#include "platform/win32/error_box.h"
#include "platform/win32/plugin_libraries.h"
#include "platform/win32/wic_codecs.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_code_page.h"
#include "platform/win32/win32_desktop_registry.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_message_boxes.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_sleeping_lock.h"
#include "platform/win32/win32_system_parameters.h"
#include "platform/win32/win32_temp_files.h"
#include "resources/main_window_ids.h"
#include "shell/changer_app.h"
#include "shell/held_showings.h"
#include "shell/start_up.h"
#include "shell/win32/about_box.h"
#include "shell/win32/application_window.h"
#include "shell/win32/instance_lock.h"
#include "shell/win32/list_window.h"
#include "shell/win32/main_window.h"
#include "shell/win32/options_window.h"
#include "shell/win32/splash_window.h"
#include "shell/win32/tray_callback_window.h"
#include "shell/win32/viewer_window.h"

namespace vek::win32 {
namespace {

// The platform services of the changer, one of each.
struct Win32Platform {
    Win32Profile profile;
    Win32SystemParameters systemParameters;
    Win32DesktopRegistry registry;
    Win32FileSystem files;
    Win32MessageBoxes boxes{WideToUtf8(kApplicationTitle)};
    // What a hidden start's loading would show at log-on waits here for the user's first opening.
    HeldShowings messages{boxes};
    StdRandom random;
    Win32Clock clock;
    Win32CodePage codePage;
    Win32Screen screen;
    Win32PluginLibraries pluginLibraries;
    Win32GdiPictureRenderer pictureRenderer;
    WicCodecs systemCodecs;
    PictureFormats formats{pluginLibraries, &systemCodecs, codePage};
    VekAllPictureSource loader{
        VekAllPlatform{pluginLibraries, pictureRenderer, messages, files, screen, codePage, &formats}};

    ChangerPlatform Changer() {
        return ChangerPlatform{profile, systemParameters, registry, files, messages, random,
                               clock,   codePage,         screen,   loader};
    }
};

class Changer : public ChangerStartUp {
public:
    explicit Changer(StartSwitch startSwitch) : app_(startSwitch, platform_.Changer()) {
        app_.Plugins().UseFormats(&platform_.formats);
    }

    void ShowSplash() override {
        splash_ = std::make_unique<SplashWindow>();
        splash_->ShowSplash(platform_.clock);
    }
    LockResult AcquireInstanceLock() override {
        LockResult lock = lock_.Acquire();
        if (lock == LockResult::Failed)
            platform_.messages.Show(MessageKind::Error, lock_.FailureText(), MessageButtons::Ok);
        return lock;
    }
    void BringRunningChangerForward() override {
        // Every main window of that class: a window of another program ignores the message. The
        // running changer may take the foreground, which this start, made by the user, holds.
        for (HWND main = FindWindowExW(nullptr, nullptr, L"TMAIN", nullptr); main;
             main = FindWindowExW(nullptr, main, L"TMAIN", nullptr)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(main, &processId);
            AllowSetForegroundWindow(processId);
            PostMessageW(main, ComeForwardMessage(), 0, 0);
        }
    }
    void CreateWindows() override {
        // Temporary files of writes that a kill cut short go now; those of a writer still running stay.
        RemoveStaleTempFiles(platform_.files.ProgramFolder());
        application_ = std::make_unique<ApplicationWindow>(app_.startSwitch(), platform_.messages);
        platform_.boxes.SetHelpOpener(
            [this](HWND owner, int context) { application_->ShowHelpContext(owner, context); });
        HWND owner = application_->hwnd();
        platform_.boxes.SetOwnerRoot(owner);
        MessageLoop& loop = application_->Loop();
        tray_ = std::make_unique<TrayCallbackWindow>(owner);
        application_->PassShellRestartTo(tray_->hwnd());
        main_ = std::make_unique<MainWindow>(app_, *application_, *tray_);
        // The viewer comes last in the creation order, but the list window's music and preview use it.
        slideShow_ = std::make_unique<ViewerWindow>([this] { SlideShowCreate(); });
        slideShow_->SetStopMusic([this] { music_.StopMusic(); });
        app_.SetViewerScreen([this] { return slideShow_->ScreenSize(); });
        candidateList_ = std::make_unique<ListWindow>(app_, *application_, platform_.messages, *slideShow_, music_);
        app_.SetListWindowShow([this] { candidateList_->Show(); });
        options_ = std::make_unique<OptionsWindow>(
            app_, *application_, SlideShowParts{*slideShow_, music_, platform_.messages, platform_.systemParameters});
        options_->SetMainMenuMarks(MainMenuMarks{[this](bool checked) { main_->MarkSaverItem(checked); },
                                                 [this] { main_->SyncMenuChecks(); }});
        about_ = std::make_unique<AboutBox>(owner, loop);
        slideShow_->CreateForm(owner);
        main_->SetForms(MainWindowForms{
            [this] { candidateList_->Show(); },
            // Closed as the user closes it, so its own closing step runs.
            [this] {
                if (IsWindowVisible(candidateList_->hwnd())) SendMessageW(candidateList_->hwnd(), WM_CLOSE, 0, 0);
            },
            [this] { return IsWindowVisible(candidateList_->hwnd()) != FALSE; },
            [this] { options_->Run(); },
            [this] { about_->Open(); },
            [this](int form) { return FormWindow(form); },
        });
    }
    void HideApplication() override {
        // The application's window was made hidden, and for the resident start minimised.
        // A quick change has its icon while it runs and ends by itself; its failure is seen to there.
        if (app_.startSwitch() == StartSwitch::Hidden) main_->EnsureReachable();
    }
    void ShowMainWindow() override {
        application_->ShowTaskBarEntry();
        main_->Show();
        // Showing does not always activate (the splash, another program in front), and the loading
        // must not wait for the user to click the window.
        main_->QueueStartupLoading();
    }
    void RunMessageLoop() override { application_->RunMessageLoop(); }
    void ReleaseInstanceLock() override { lock_.Release(); }

private:
    HWND FormWindow(int form) {
        switch (form) {
            case FORM_TFLIST:
                return candidateList_->View();
            case FORM_TMODE:
                return options_->View();
            case FORM_TABOUTBOX:
                return about_->View();
            case FORM_TSCRN:
                return slideShow_->View();
        }
        return nullptr;
    }

    // A changer started hidden is never activated, so the slide-show form's creation runs the start-up
    // loading and arms the scheduler in place of the main window's first activation and showing.
    void SlideShowCreate() {
        if (app_.startSwitch() == StartSwitch::Hidden) app_.StartHidden();
    }

    Win32Platform platform_;
    ChangerApp app_;
    MciMusicDevice musicDevice_;
    ChangerMusic music_{app_.ListOperations().lists.music, app_.Settings(), musicDevice_, platform_.messages,
                        platform_.codePage.Number()};
    InstanceLock lock_;
    std::unique_ptr<SplashWindow> splash_;
    // Declared before the forms, so destroyed after them: it owns them.
    std::unique_ptr<ApplicationWindow> application_;
    // The icons' callback window goes after the main window, whose icon leaves the area first.
    std::unique_ptr<TrayCallbackWindow> tray_;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<ListWindow> candidateList_;
    std::unique_ptr<AboutBox> about_;
    std::unique_ptr<OptionsWindow> options_;
    std::unique_ptr<ViewerWindow> slideShow_;
};

}  // namespace
}  // namespace vek::win32

// The common controls are bound when the first window that has them is made (platform/win32/common_controls.h).
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    vek::UseSleepingLocks(vek::win32::MakeWin32SleepingLock);
    vek::StartSwitch startSwitch = vek::ParseStartSwitch(vek::win32::CommandLineArguments());
    vek::win32::GuardCallback(nullptr, [&] {
        vek::win32::Changer changer(startSwitch);
        vek::RunChanger(startSwitch, changer);
    });
    return 0;
}
