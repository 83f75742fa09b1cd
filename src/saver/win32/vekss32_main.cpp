// Entry of the screen saver program: the command line chooses one of the five starts.
#include <windows.h>

#include "platform/win32/command_line.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/error_box.h"
#include "platform/win32/instance_marker.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/win32_sleeping_lock.h"
#include "saver/saver_start_up.h"
#include "saver/win32/desktop_form.h"
#include "saver/win32/option_form.h"
#include "saver/win32/password_libraries.h"
#include "saver/win32/saver_platform.h"

namespace vek::win32 {
namespace {

// Window handles have 32 significant bits even in a 64-bit process, so the command line's number
// is enough; it is widened before it becomes a pointer.
HWND AsWindow(uint32_t number) {
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(number));
}

// Leaves the system's "screen saver running" state off however the full-screen run ends.
class ScreenSaverRunningReset {
public:
    explicit ScreenSaverRunningReset(SystemParameters& system) : system_(system) {}
    ~ScreenSaverRunningReset() { system_.SetScreenSaverRunning(false); }
    ScreenSaverRunningReset(const ScreenSaverRunningReset&) = delete;
    ScreenSaverRunningReset& operator=(const ScreenSaverRunningReset&) = delete;

private:
    SystemParameters& system_;
};

class Saver : public SaverStartUp {
public:
    bool IsLiveWindow(uint32_t window) override { return window != 0 && IsWindow(AsWindow(window)); }
    bool IsPreviewHost(uint32_t window) override {
        HWND host = AsWindow(window);
        // Its own style tells whether it is shown: the display control panel's preview is a child
        // of a page that may not be on the screen yet.
        return IsLiveWindow(window) && host != GetDesktopWindow() && host != GetShellWindow() &&
               (GetWindowLongPtrW(host, GWL_STYLE) & WS_VISIBLE);
    }
    void ChangePassword(uint32_t owner) override { ChangeSaverPassword(AsWindow(owner)); }
    bool AcquireInstanceMarker() override { return marker_.Acquire(); }
    void RunSettings() override {
        GuardCallback(nullptr, [&] { TOptionForm(platform_.profile).ShowModal(); });
    }
    void RunFullScreen() override {
        ScreenSaverRunningReset reset(platform_.systemParameters);
        GuardCallback(nullptr, [&] {
            TDesktopForm form(platform_, nullptr);
            MessageLoop().Run();
        });
    }
    void RunPreview(uint32_t host) override {
        GuardCallback(nullptr, [&] {
            TDesktopForm form(platform_, AsWindow(host));
            MessageLoop().Run();
        });
    }

private:
    SaverPlatform platform_;
    // A member, so the marker object lives until wWinMain returns, past the end of whichever start
    // was run.
    InstanceMarker marker_{"VekSaverMutex"};
};

}  // namespace
}  // namespace vek::win32

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Both set-ups come before `saver`, whose construction already builds the platform services.
    vek::win32::EnsureCommonControls();
    vek::UseSleepingLocks(vek::win32::MakeWin32SleepingLock);
    vek::win32::Saver saver;
    return vek::RunSaver(vek::ParseSaverCommandLine(vek::win32::CommandLineArguments()), saver);
}
