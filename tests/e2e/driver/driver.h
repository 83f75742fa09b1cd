#pragma once
// Drives the real programs under Wine from outside: starts them in a test program folder, finds their
// windows by class, clicks, reads controls and message boxes, and reads what they leave behind.
#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace vek::e2e {

using namespace std::chrono_literals;
using Timeout = std::chrono::milliseconds;

// The build tree's folders as Windows paths (from VEK_DIST_DIR / VEK_BUILD_DIR, set by CTest).
std::wstring DistFolder();
std::wstring BuildFolder();
std::wstring UnixToWindowsPath(const std::string& unixPath);

// Deletes a folder with everything in it; nothing happens when it does not exist.
void RemoveTree(const std::wstring& folder);

// A fresh program folder C:\VEKTEST\<name>\ holding copies of the built programs. Anything left
// there by an earlier run is removed first.
std::wstring MakeProgramFolder(const std::wstring& name);

class Program {
public:
    // Starts `folder\exe` with the command line arguments `args`, in `currentFolder` (by default
    // `folder`).
    Program(const std::wstring& folder,
            const std::wstring& exe,
            const std::wstring& args = L"",
            const std::wstring& currentFolder = L"");
    ~Program();  // ends the process if it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const;
    // The exit code, or nullopt when the process has not ended within `timeout`.
    std::optional<DWORD> WaitForExit(Timeout timeout = 20s);
    // Whether the program has finished starting and waits for input, within `timeout`.
    bool WaitForInputIdle(Timeout timeout = 20s) const;
    // User and kernel processor time used so far.
    std::chrono::milliseconds CpuTime() const;

private:
    PROCESS_INFORMATION info_{};
};

// Top-level windows of `processId` (0: of any process) of the class, optionally with the caption.
std::vector<HWND> FindWindows(const std::wstring& className,
                              DWORD processId = 0,
                              const std::optional<std::wstring>& caption = std::nullopt);
// Polls until such a window exists; nullptr after `timeout`.
HWND WaitForWindow(const std::wstring& className,
                   DWORD processId = 0,
                   const std::optional<std::wstring>& caption = std::nullopt,
                   Timeout timeout = 20s);
// Polls until `parent` has a child window of the class; nullptr after `timeout`.
HWND WaitForChildWindow(HWND parent, const std::wstring& className, Timeout timeout = 20s);
// Polls until `condition` holds; false after `timeout`.
template <typename F>
bool WaitUntil(F condition, Timeout timeout = 20s) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Sleep(50);
    }
    return true;
}

// The window of one of the changer's forms (TFLIST, TMODE, TAboutBox, TSCRN), which the changer
// makes when it is first wanted: asked of its main window, which answers once every form has been
// created, so the start-up steps of the forms' creation have run by then. nullptr for any other class
// or when no answer comes within `timeout`.
HWND FormWindow(const Program& changer, const std::wstring& className, Timeout timeout = 20s);

std::wstring WindowText(HWND window);
std::wstring ClassName(HWND window);
RECT ClientRectOnScreen(HWND window);
// A child control by its caption (buttons) and optionally its class.
HWND FindChild(HWND parent, const std::wstring& caption, const std::wstring& className = L"");
// Clicks a button as the user would (BM_CLICK, posted so a modal loop it opens does not block us).
void Click(HWND button);
// Presses `key` with the `held` keys (VK_CONTROL, VK_SHIFT) down, as the keyboard does, for the window
// in front.
void PressKeyWith(std::initializer_list<WORD> held, WORD key);
// Ctrl+Tab, or Ctrl+Shift+Tab `backwards`: the next or the previous page.
void PressCtrlTab(bool backwards);
std::vector<std::wstring> ListBoxItems(HWND listBox);
int ListBoxSelection(HWND listBox);
// The selected rows of a multiple-selection list box, first to last.
std::vector<int> ListBoxSelectedRows(HWND listBox);

// A message box of the process (dialog class "#32770" with a static text).
struct MessageBoxInfo {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
};
std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, Timeout timeout = 20s);
// Presses the box's button with this id (IDOK, IDYES, ...) and waits until the box has gone.
void PressButton(HWND dialog, int id);
// Waits for a message box of the process, presses `button` on it and returns its text; nullopt when
// no box came within `timeout`.
std::optional<std::wstring> AnswerMessageBox(DWORD processId, Timeout timeout = 20s, int button = IDOK);
// Answers every message box of the process with OK until none comes within `quiet`; their texts in
// the order they came.
std::vector<std::wstring> AnswerMessageBoxes(DWORD processId, Timeout quiet);
// What a program told until it ended by itself: the texts of its boxes, all answered with OK, and its
// exit code (nullopt when it had not ended within the time given).
struct AnsweredRun {
    std::vector<std::wstring> texts;
    std::optional<DWORD> exitCode;
};
// `onBox` sees each box before it is answered.
AnsweredRun AnswerMessageBoxesUntilExit(Program& program,
                                        Timeout timeout = 60s,
                                        const std::function<void(const MessageBoxInfo&)>& onBox = nullptr);

// HKEY_CURRENT_USER "Control Panel\desktop" string values (ANSI).
std::optional<std::string> ReadDesktopValue(const std::string& name);
void WriteDesktopValue(const std::string& name, const std::string& value);
void DeleteDesktopValue(const std::string& name);

// RIDIVOVU.INI in the Windows folder: its path, its raw bytes, a value, and removing it.
std::string IniPath();
std::string ReadFileBytes(const std::string& path);  // "" when missing
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::optional<std::string> ReadIni(const std::string& section, const std::string& key);
void WriteIni(const std::string& section, const std::string& key, const std::string& value);
void RemoveIni();

std::string Narrow(const std::wstring& wide);  // to the ANSI code page
std::wstring Widen(const std::string& ansi);   // from the ANSI code page

}  // namespace vek::e2e
