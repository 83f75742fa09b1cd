#pragma once
// TSCRN, the full-screen viewer: a black borderless window over the whole screen that shows a
// candidate's preview and hosts the slide-show test. It ends on real input only: a click or a key
// (while opened for viewing), or the second mouse movement. Windows and Wine send mouse moves when a
// window appears under a still cursor, so a move counts only when the cursor's position changed.
// While it shows it is the active window, so message boxes belong to it and show above it. The form is
// created in the program's fixed order; its window is made when it first opens (or is asked for).
#include <windows.h>

#include <functional>
#include <optional>

#include "compose/wallpaper_layout.h"
#include "platform/win32/picture_palette.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/window.h"
#include "shell/preview.h"

namespace vek::win32 {

class ViewerWindow : public Window<ViewerWindow> {
public:
    // `formCreate` runs as the form is created, as the form's FormCreate.
    explicit ViewerWindow(std::function<void()> formCreate) : formCreate_(std::move(formCreate)) {}
    // The form comes in the program's fixed order of forms, after those that use it; its window will
    // be owned by `owner`.
    void CreateForm(HWND owner);
    // The window, made now when it does not exist yet.
    HWND View();

    // Covers the monitor of the window the user is in, black, above every other window, and takes the
    // input.
    void OpenForViewing();
    // The size of the monitor it covers (or will cover, before it opens), in physical pixels.
    Size ScreenSize() const;
    // Replaces what the window shows.
    void ShowPicture(PreviewPicture picture);
    void CloseViewer();
    bool OpenedForViewing() const { return openedForViewing_; }

    // The slide show: runs once when the window next closes (to give back what the test changed).
    void RestoreOnClose(std::function<void()> restore) { restoreOnClose_ = std::move(restore); }
    // The slide show hides the cursor until the window closes.
    void HideCursor();
    // The next real mouse movement only arms the end again (after a piece of music was stopped).
    void ResetMouseMovement();
    // Stops the music as the window ends.
    void SetStopMusic(std::function<void()> stopMusic) { stopMusic_ = std::move(stopMusic); }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    void FormClick();
    void FormKeyDown();
    void Image2MouseMove(POINT at);
    void FormClose();
    void Paint();

    std::function<void()> formCreate_;
    std::function<void()> stopMusic_;
    std::function<void()> restoreOnClose_;
    UniqueHbitmap picture_;
    UniqueHpalette palette_;  // on a palette screen, what the picture is drawn with
    SIZE pictureSize_{};
    PreviewPlacement placement_ = PreviewPlacement::Centered;
    bool openedForViewing_ = false;
    bool mouseArmed_ = false;
    bool cursorHidden_ = false;
    bool pressed_ = false;
    POINT lastCursor_{};
    HWND owner_ = nullptr;  // until the window is made
    RECT monitor_{};        // what it covers while open
};

}  // namespace vek::win32
