#pragma once
// TDesktopForm, the one window of a running slide show: full screen (topmost over the task bar, no
// task-bar entry, the cursor hidden), or a disabled child of the display control panel's preview
// window, which shows the slides stretched. Full screen it ends on a key or a real mouse move, after
// the password check; in both it ends when a watched port is in use.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "base/bitmap.h"
#include "platform/win32/window.h"
#include "saver/saver_session.h"
#include "saver/slide_show.h"
#include "saver/win32/saver_platform.h"
#include "scheduling/port_monitor.h"
#include "settings/settings.h"

namespace vek::win32 {

// Class and caption of the full-screen window, as the system and other programs look for them.
inline constexpr wchar_t kScreenSaverClass[] = L"WindowsScreenSaverClass";

class TDesktopForm : public Window<TDesktopForm>, private SaverWindowHost {
public:
    // A null `previewHost` makes the full-screen window. The start sequence runs at once; it may end
    // the window before this returns (no data folder, a busy port).
    TDesktopForm(SaverPlatform& platform, HWND previewHost);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CreateFullScreen();
    void CreatePreview();
    void FormCreate();
    void StartShow();
    void FormDestroy();
    void FormPaint();
    void Timer1Timer();
    void ShowPicture(const TCandidateEntry& entry);
    void MusicStep();
    void ImgDTPMouseMove(LPARAM position);
    bool PortBusy();
    // Each distinct failure is told once a run, in a box owned by this window, with the cursor shown.
    void ReportOnce(const std::string& text);
    bool RunBox(const std::function<void()>& box);

    ScreenPoint CursorPosition() override;
    void ShowCursor(bool shown) override;
    bool PasswordRequired() override;
    PasswordAnswer VerifyPassword() override;
    void CloseWindow() override;

    SaverPlatform& platform_;
    HWND previewHost_;
    SaverSession session_;
    TSettings settings_;
    SlideShow show_;
    std::unique_ptr<SaverMusic> music_;
    PortChecks ports_{};
    bool paletted_ = false;
    Bitmap slide_;
};

}  // namespace vek::win32
