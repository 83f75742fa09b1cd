#pragma once
// What the screen saver's end-to-end tests share: a program folder whose settings name a data folder,
// the user's input as the system delivers it, a preview host window, and the password stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "e2e/driver/driver.h"

namespace vek::e2e {

inline constexpr wchar_t kSaverExe[] = L"VekSS32.SCR";
inline constexpr wchar_t kFullScreenClass[] = L"WindowsScreenSaverClass";

// Each test starts with a fresh program folder that the settings name as the changer's data folder,
// the cursor at the middle of the screen, no password, and the "screen saver running" state off.
class SaverTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the saver and waits until its full-screen run has begun.
    HWND StartFullScreen(Program& saver);

    std::wstring folder_;
};

bool ScreenSaverRunning();
void SetScreenSaverRunning(bool running);
std::wstring WindowNumber(HWND window);

// Input through the system's queue, as the user makes it.
void PressKey(WORD key, bool withAlt = false);
void MoveCursorBy(int dx, int dy);
void ClickAtCursor();

// A top-level window of the test process with its own message loop, as the display control panel's
// preview window is one of its process. Like every top-level window it hears when the window in front
// realises a palette that changes the screen's colours.
class PreviewHost {
public:
    // On a page: a child window of a shown top-level one, as the display control panel's preview is.
    explicit PreviewHost(bool onAPage = false);
    ~PreviewHost();
    HWND hwnd() const { return hwnd_; }
    void Destroy();
    // From now on counts the times `window` changes the screen's palette.
    void CountPaletteChangesBy(HWND window);
    int PaletteChanges() const { return paletteChanges_; }

private:
    static DWORD WINAPI Run(void* self);
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    bool onAPage_ = false;
    HWND page_ = nullptr;
    HWND hwnd_ = nullptr;
    std::atomic<HWND> paletteChanger_{nullptr};  // whose changes are counted
    std::atomic<int> paletteChanges_{0};
    HANDLE ready_ = nullptr;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

// The stand-in for the system's MPR.DLL (tests/plugins) in the system folder for the test, loaded by the
// saver alone (Wine's per-program library setting); the library that was there comes back at the end.
class PasswordChangeLibrary {
public:
    PasswordChangeLibrary();
    ~PasswordChangeLibrary();
    // "<provider key> <owner> <reserved> <reserved>" of each call so far.
    std::vector<std::string> Calls() const;

private:
    std::string system_;
};

// The password stand-in (tests/plugins) as the system folder's "PASSWORD.CPL"; removed again at the
// end of the test. `library` is its build name, "password.cpl" or "password_without_check.cpl".
class PasswordLibrary {
public:
    PasswordLibrary(const std::string& library, const std::string& control);
    ~PasswordLibrary();
    void SetControl(const std::string& control);
    // The owner window of each call so far, as numbers.
    std::vector<std::string> Calls() const;

private:
    std::string system_;
};

}  // namespace vek::e2e
