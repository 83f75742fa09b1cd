#pragma once
// The application's own window: it owns the task-bar entry (captioned with the application title)
// and every form of the changer, runs the message loop with its idle hook, and reports the restore
// from the minimised state.
#include <windows.h>

#include <functional>
#include <vector>

#include "platform/message_box.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/window.h"
#include "shell/help_topics.h"
#include "shell/start_switch.h"

namespace vek::win32 {

inline constexpr wchar_t kApplicationTitle[] = L"Vekチェンジャー";

class ApplicationWindow : public Window<ApplicationWindow> {
public:
    // The window is made hidden; the resident hidden start makes it minimised, so that a restore
    // brings the main window back (SetRestoreHook). `messages` reports what the help cannot show.
    ApplicationWindow(StartSwitch start, MessageBoxes& messages);

    // Closing the task-bar entry runs this: the main window's close, which ends the program.
    void SetCloseHook(std::function<void()> hook) { closeHook_ = std::move(hook); }

    // Gives the class of the window `form` the application's icons (at its first showing). They are
    // loaded again, for every form given them, when the size of icons may have changed: at a new DPI,
    // a change of the system's settings or theme, and a restart of the shell.
    void GiveIcons(HWND form);
    // Runs, with the DPI to draw at, wherever the icons are loaded again: the tray icon's reload.
    void SetIconsChangedHook(std::function<void(UINT dpi)> hook) { iconsChangedHook_ = std::move(hook); }

    // Shows the task-bar entry without taking the activation from the forms.
    void ShowTaskBarEntry();
    // Passes the shell's "TaskbarCreated" on to the child `window`, which hears no broadcast.
    void PassShellRestartTo(HWND window) { shellRestartListener_ = window; }

    // Runs whenever the application comes back from its minimised state.
    void SetRestoreHook(std::function<void()> hook) { restoreHook_ = std::move(hook); }
    // Runs once the display has settled after changes of its monitors: a second after the last of them,
    // since plugging a monitor in or out sends several in a row.
    void SetDisplayChangeHook(std::function<void()> hook) { displayChangeHook_ = std::move(hook); }
    // Runs whenever the message queue becomes empty, before the loop waits for the next message.
    void SetIdleHook(std::function<void()> hook) { loop_.SetIdleHook(std::move(hook)); }

    // The program's message loop, which the modeless forms join; it runs until WM_QUIT.
    MessageLoop& Loop() { return loop_; }
    void RunMessageLoop() { loop_.Run(); }

    // Opens the help file, which lies in the program's folder, at a topic or at a window's help context.
    // A missing file or viewer is reported in a message box, never as a failure of the caller.
    void ShowHelp(HWND owner, HelpTopic topic);
    void ShowHelpContext(HWND owner, int context);
    // Activates the window the user was last in: an open box or dialog, else the form in front.
    void ActivateWindowInFront();
    // Closes the help viewer if this process opened it.
    void CloseHelp();

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The task bar activates this window, which never shows: the activation goes on to the window the
    // user was last in. With none shown, this window keeps it and the keyboard.
    void PassActivationOn();
    void LoadIcons(UINT dpi);
    void IconsChanged(UINT dpi);

    std::function<void()> restoreHook_;
    std::function<void()> closeHook_;
    std::function<void()> displayChangeHook_;
    std::function<void(UINT dpi)> iconsChangedHook_;
    MessageBoxes& messages_;
    MessageLoop loop_;
    UniqueHicon icon_, smallIcon_;
    std::vector<HWND> iconForms_;  // the windows whose classes have the icons
    HWND shellRestartListener_ = nullptr;
    bool minimized_ = false;
};

}  // namespace vek::win32
