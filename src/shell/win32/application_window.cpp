#include "shell/win32/application_window.h"

#include <algorithm>
#include <string>

#include "platform/win32/dpi.h"
#include "platform/win32/html_help.h"
#include "platform/win32/wide_text.h"
#include "resources/vek_chan_resources.h"
#include "shell/win32/tray_callback_window.h"

namespace vek::win32 {
namespace {

constexpr UINT kPassActivationMessage = WM_APP + 1;
constexpr UINT_PTR kDisplaySettledTimer = 1;
constexpr UINT kDisplaySettleMs = 1000;

void SetClassIcons(HWND window, HICON icon, HICON smallIcon) {
    SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon));
    SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(smallIcon));
}

// The top-most shown window of this thread that takes the activation: an open box above its owner,
// else the form or main window in front. Activating a window raises it, so the top-most one is the
// one the user was last in.
HWND WindowInFront(HWND self) {
    for (HWND window = GetWindow(self, GW_HWNDFIRST); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == self || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) continue;
        if (!IsWindowVisible(window) || !IsWindowEnabled(window)) continue;
        // Hints and the icons' window are never activated.
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) continue;
        return window;
    }
    return nullptr;
}

// The settings whose change can change how icons are drawn. The others, the wallpaper that every
// change of the changer's own sets among them, leave the icons as they are.
bool ChangesIcons(WPARAM setting) {
    return setting == SPI_SETICONMETRICS || setting == SPI_SETNONCLIENTMETRICS || setting == SPI_SETICONS;
}

}  // namespace

ApplicationWindow::ApplicationWindow(StartSwitch start, MessageBoxes& messages)
    : messages_(messages), minimized_(start == StartSwitch::Hidden) {
    // The icons come at the first showing (GiveIcons).
    WindowClass windowClass{L"VekApplication"};
    // Zero size: the window exists for its task-bar entry and as the owner of the forms; it never shows.
    DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX;
    // Made minimised, the window never appears, not even for a moment, and a restore from outside is the
    // application's (SetRestoreHook). A one-shot change has no restore: its window stays as hidden as it
    // was made, since under Wine a window made minimised costs the server and the display much of that
    // change's own time. Shown later (the icon's right click after a failure), it ends up as from either.
    if (minimized_) style |= WS_MINIMIZE;
    Create(windowClass, kApplicationTitle, style, 0, GetSystemMetrics(SM_CXSCREEN) / 2,
           GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr);
    // An elevated changer still hears the shell, which runs with lower rights.
    ChangeWindowMessageFilterEx(hwnd(), TaskbarCreatedMessage(), MSGFLT_ALLOW, nullptr);
}

// The icons are loaded when a window first shows, at the screen's DPI of that moment: a run that shows
// none (the one-shot change) loads none.
void ApplicationWindow::GiveIcons(HWND form) {
    if (!icon_) LoadIcons(ScreenDpi());
    if (std::find(iconForms_.begin(), iconForms_.end(), form) == iconForms_.end()) iconForms_.push_back(form);
    SetClassIcons(form, icon_.get(), smallIcon_.get());
}

// The classes take the new icons before the old ones go.
void ApplicationWindow::LoadIcons(UINT dpi) {
    UniqueHicon icon(LoadIconForDpi(IDI_VEK_CHAN, SM_CXICON, dpi));
    UniqueHicon smallIcon(LoadIconForDpi(IDI_VEK_CHAN, SM_CXSMICON, dpi));
    SetClassIcons(hwnd(), icon.get(), smallIcon.get());
    for (HWND form : iconForms_) {
        if (IsWindow(form)) SetClassIcons(form, icon.get(), smallIcon.get());
    }
    icon_ = std::move(icon);
    smallIcon_ = std::move(smallIcon);
}

void ApplicationWindow::IconsChanged(UINT dpi) {
    if (icon_) LoadIcons(dpi);
    if (iconsChangedHook_) iconsChangedHook_(dpi);
}

void ApplicationWindow::ShowTaskBarEntry() {
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

void ApplicationWindow::ShowHelpContext(HWND owner, int context) {
    ShowHelp(owner, HelpTopicOfContext(context));
}

void ApplicationWindow::ShowHelp(HWND owner, HelpTopic topic) {
    if (!ShowHelpPage(owner, HelpTopicPage(topic)))
        messages_.Show(MessageKind::Information, "ヘルプを表示できません。\n" + WideToUtf8(HelpFileBesideProgram()),
                       MessageButtons::Ok);
}

void ApplicationWindow::CloseHelp() {
    CloseHelpPages();
}

void ApplicationWindow::PassActivationOn() {
    if (GetActiveWindow() != hwnd() || IsIconic(hwnd())) return;  // activation has moved on meanwhile
    ActivateWindowInFront();
}

void ApplicationWindow::ActivateWindowInFront() {
    if (HWND target = WindowInFront(hwnd())) SetForegroundWindow(target);
}

LRESULT ApplicationWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TaskbarCreatedMessage()) {
        if (shellRestartListener_) SendMessageW(shellRestartListener_, message, wParam, lParam);
        IconsChanged(WindowDpi(hwnd()));
        return 0;
    }
    switch (message) {
        case WM_DPICHANGED:
            // Never shown, the window keeps its place.
            IconsChanged(HIWORD(wParam));
            return 0;
        case WM_SETTINGCHANGE:
            if (ChangesIcons(wParam)) IconsChanged(WindowDpi(hwnd()));
            return Default(message, wParam, lParam);
        case WM_THEMECHANGED:
            IconsChanged(WindowDpi(hwnd()));
            return Default(message, wParam, lParam);
        case WM_ACTIVATE:
            // Passed on once the activation is complete, not from within it.
            if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) PostMessageW(hwnd(), kPassActivationMessage, 0, 0);
            break;
        case kPassActivationMessage:
            PassActivationOn();
            return 0;
        case WM_SIZE:
            if (wParam == SIZE_MINIMIZED) {
                minimized_ = true;
            } else if (wParam == SIZE_RESTORED && minimized_) {
                minimized_ = false;
                if (restoreHook_) restoreHook_();
            }
            return 0;
        case WM_SHOWWINDOW:
            // The task-bar entry has the icons from its first showing on.
            if (wParam) GiveIcons(hwnd());
            return Default(message, wParam, lParam);
        case WM_DISPLAYCHANGE:
            if (displayChangeHook_) SetTimer(hwnd(), kDisplaySettledTimer, kDisplaySettleMs, nullptr);
            return Default(message, wParam, lParam);
        case WM_TIMER:
            if (wParam != kDisplaySettledTimer) break;
            KillTimer(hwnd(), kDisplaySettledTimer);
            displayChangeHook_();
            return 0;
        case WM_CLOSE:
            if (closeHook_) closeHook_();
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
