#pragma once
// TDesktopForm, the one window of a running slide show: full screen (topmost over the task bar, no
// task-bar entry, the cursor hidden), or a disabled child of the display control panel's preview
// window, which shows the slides stretched. It paints the slide it is handed and passes its messages
// on to the show's rules (saver/saver_desktop.h).
#include <windows.h>

#include "base/bitmap.h"
#include "platform/win32/window.h"
#include "saver/saver_desktop.h"
#include "saver/win32/saver_platform.h"

namespace vek::win32 {

// Class and caption of the full-screen window, as the system and other programs look for them.
inline constexpr wchar_t kScreenSaverClass[] = L"WindowsScreenSaverClass";

class TDesktopForm : public Window<TDesktopForm>, private SaverDesktopWindow {
public:
    // A null `previewHost` makes the full-screen window. The start sequence runs at once; it may end
    // the window before this returns (no data folder, a busy port).
    TDesktopForm(SaverPlatform& platform, HWND previewHost);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void CreateFullScreen();
    void CreatePreview();
    void FormDestroy();
    void FormPaint();
    void ImgDTPMouseMove(LPARAM position);

    ScreenPoint CursorPosition() override;
    void ShowCursor(bool shown) override;
    bool PasswordRequired() override;
    PasswordAnswer VerifyPassword() override;
    void CloseWindow() override;
    bool HostGone() override;
    void ShowSlide(Bitmap slide) override;
    void ShowBusyCursor(bool busy) override;
    void EnterFolder(const std::string& folder) override;
    void StartTicks() override;

    SaverPlatform& platform_;
    HWND previewHost_;
    SaverDesktop desktop_;
    Bitmap slide_;
    HCURSOR notBusyCursor_ = nullptr;
};

}  // namespace vek::win32
