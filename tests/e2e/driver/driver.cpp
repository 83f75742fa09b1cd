/*
 * Starts the programs under test from freshly filled folders and works them from outside, through
 * window messages, synthetic keys, the registry, the ini file and plain files. A test usually
 * prepares its folder and settings first, because the program may read them as soon as it starts,
 * then finds windows by class and process id, answers message boxes and collects the exit code.
 * Lookups that may come too early poll until their timeout and then return an empty result, so the
 * caller has to check it. Setup helpers record a test failure themselves instead of returning one.
 */
#include "e2e/driver/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <utility>

#include "resources/main_window_ids.h"

namespace vek::e2e {

namespace {

// An empty variable counts as unset. The failure is recorded without ending the test, so some path
// must still be returned.
std::wstring FolderFromEnv(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || !*value) {
        ADD_FAILURE() << variable << " is not set; run the tests through ctest";
        return L"C:\\";
    }
    return UnixToWindowsPath(value);
}

}  // namespace

// Works depth first, because RemoveDirectoryW removes only an empty folder. Results are ignored: a
// folder that does not exist is fine, and one that could not be emptied stays.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                // DeleteFileW refuses a read-only file, so the attribute is cleared first.
                SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(find, &data));
        // An open search keeps the folder in use, so it is closed before the folder itself is
        // removed.
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// Wine shows the Unix root as drive Z:, so "/home/a" becomes "Z:\home\a". Each byte becomes one
// character, which is right for ASCII paths only; the cast through unsigned char keeps bytes above
// 0x7F from being sign-extended.
std::wstring UnixToWindowsPath(const std::string& unixPath) {
    std::wstring out = L"Z:";
    for (char c : unixPath) out += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::wstring DistFolder() {
    return FolderFromEnv("VEK_DIST_DIR");
}
std::wstring BuildFolder() {
    return FolderFromEnv("VEK_BUILD_DIR");
}

// Whatever an earlier test left under the same name is deleted, so a name can be used again in a
// loop but not by two tests at once. The result of making the parent is ignored because it usually
// exists already. The returned path has no trailing backslash.
std::wstring MakeProgramFolder(const std::wstring& name) {
    CreateDirectoryW(L"C:\\VEKTEST", nullptr);
    std::wstring folder = L"C:\\VEKTEST\\" + name;
    RemoveTree(folder);
    EXPECT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << Narrow(folder);
    for (const wchar_t* exe : {L"Vek_Chan.exe", L"VekSS32.SCR"}) {
        std::wstring from = DistFolder() + L"\\" + exe;
        EXPECT_TRUE(CopyFileW(from.c_str(), (folder + L"\\" + exe).c_str(), FALSE)) << Narrow(from);
    }
    return folder;
}

Program::Program(const std::wstring& folder,
                 const std::wstring& exe,
                 const std::wstring& args,
                 const std::wstring& currentFolder) {
    std::wstring path = folder + L"\\" + exe;
    // The quotes keep a path with spaces in one piece: folder C:\VEKTEST\WINDOW with /n gives
    // "C:\VEKTEST\WINDOW\Vek_Chan.exe" /n. The string is not const because CreateProcessW may
    // write into the buffer.
    std::wstring commandLine = L"\"" + path + L"\"" + (args.empty() ? L"" : L" " + args);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    const std::wstring current = currentFolder.empty() ? folder : currentFolder;
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(),
                        &startup, &info_)) {
        ADD_FAILURE() << "cannot start " << Narrow(path) << ": error " << GetLastError();
    }
}

// Ends a program that a failed assertion left running. TerminateProcess returns before the process
// is gone, so the wait gives it up to 5 s to let go of its files and windows before the next test
// rebuilds the folder.
Program::~Program() {
    if (!info_.hProcess) return;
    if (Running()) {
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 5000);
    }
    CloseHandle(info_.hThread);
    CloseHandle(info_.hProcess);
}

bool Program::Running() const {
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

// Gives nullopt both when the program never started and when the time ran out; 0ms merely asks.
// Waiting on the handle first means a code is read only after the process has really ended.
std::optional<DWORD> Program::WaitForExit(Timeout timeout) {
    if (!info_.hProcess) return std::nullopt;
    if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return code;
}

// The leading :: picks the Win32 function; without it the method would name itself.
bool Program::WaitForInputIdle(Timeout timeout) const {
    return info_.hProcess && ::WaitForInputIdle(info_.hProcess, static_cast<DWORD>(timeout.count())) == 0;
}

// Both times count in units of 100 ns, 10000 to the millisecond: 2500000 kernel plus 7500000 user
// ticks give 1000 ms.
std::chrono::milliseconds Program::CpuTime() const {
    FILETIME creation, exit, kernel, user;
    if (!GetProcessTimes(info_.hProcess, &creation, &exit, &kernel, &user)) return {};
    auto ticks = [](FILETIME t) { return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return std::chrono::milliseconds((ticks(kernel) + ticks(user)) / 10000);
}

// A window that is gone or does not answer within 2 s gives an empty string, because the buffer
// starts empty. Longer texts are cut at 1023 characters.
std::wstring WindowText(HWND window) {
    wchar_t buffer[1024] = L"";
    // WM_GETTEXT works across processes for every window, where GetWindowText does not for controls.
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 2000, nullptr);
    return buffer;
}

std::wstring ClassName(HWND window) {
    wchar_t buffer[256] = L"";
    GetClassNameW(window, buffer, 256);
    return buffer;
}

// Looks at top-level windows only, hidden ones included. A processId of 0 accepts any process, and
// no caption accepts any caption.
std::vector<HWND> FindWindows(const std::wstring& className,
                              DWORD processId,
                              const std::optional<std::wstring>& caption) {
    struct Search {
        const std::wstring* className;
        DWORD processId;
        const std::optional<std::wstring>* caption;
        std::vector<HWND> found;
    } search{&className, processId, &caption, {}};
    // EnumWindows takes a plain function, so the search travels as a pointer in the LPARAM. It
    // stays valid because EnumWindows returns only after the last callback.
    struct Visit {
        static BOOL CALLBACK Window(HWND window, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            if (ClassName(window) != *s->className) return TRUE;
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (s->processId && owner != s->processId) return TRUE;
            // Compared last, since reading a caption sends a message that can take up to 2 s if
            // the window hangs.
            if (*s->caption && WindowText(window) != **s->caption) return TRUE;
            s->found.push_back(window);
            return TRUE;
        }
    };
    EnumWindows(Visit::Window, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Takes the first match, which need not be visible yet; a caller that needs it on the screen has
// to wait for that too.
HWND WaitForWindow(const std::wstring& className,
                   DWORD processId,
                   const std::optional<std::wstring>& caption,
                   Timeout timeout) {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            auto windows = FindWindows(className, processId, caption);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeout);
    return found;
}

HWND WaitForChildWindow(HWND parent, const std::wstring& className, Timeout timeout) {
    HWND found = nullptr;
    // Without the check, a null parent would make FindWindowExW search the top-level windows. Only
    // direct children are found, unlike in FindChild.
    WaitUntil([&] { return parent && (found = FindWindowExW(parent, nullptr, className.c_str(), nullptr)); }, timeout);
    return found;
}

// The handle comes from the changer's main window, asked with WM_FORM_WINDOW. A class name outside
// the table gives nullptr at once, without waiting.
HWND FormWindow(const Program& changer, const std::wstring& className, Timeout timeout) {
    const std::pair<const wchar_t*, int> forms[] = {
        {L"TFLIST", FORM_TFLIST}, {L"TMODE", FORM_TMODE}, {L"TAboutBox", FORM_TABOUTBOX}, {L"TSCRN", FORM_TSCRN}};
    for (const auto& [name, form] : forms) {
        if (className != name) continue;
        HWND found = nullptr;
        // Asks again while there is no main window or the answer is 0. One send may itself last
        // the whole timeout, so the total wait can exceed it.
        WaitUntil(
            [&, form = form] {
                std::vector<HWND> main = FindWindows(L"TMAIN", changer.Id());
                DWORD_PTR result = 0;
                if (!main.empty() && SendMessageTimeoutW(main.front(), WM_FORM_WINDOW, form, 0, SMTO_NORMAL,
                                                         UINT(timeout.count()), &result)) {
                    found = reinterpret_cast<HWND>(result);
                }
                return found != nullptr;
            },
            timeout);
        return found;
    }
    return nullptr;
}

RECT ClientRectOnScreen(HWND window) {
    RECT rc{};
    GetClientRect(window, &rc);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Looks once, without waiting, through children at every depth, and stops at the first match. An
// empty className accepts any class.
HWND FindChild(HWND parent, const std::wstring& caption, const std::wstring& className) {
    struct Search {
        const std::wstring* caption;
        const std::wstring* className;
        HWND found = nullptr;
    } search{&caption, &className};
    struct Visit {
        static BOOL CALLBACK Child(HWND child, LPARAM param) {
            auto* s = reinterpret_cast<Search*>(param);
            if (!s->className->empty() && ClassName(child) != *s->className) return TRUE;
            if (WindowText(child) != *s->caption) return TRUE;
            s->found = child;
            return FALSE;
        }
    };
    EnumChildWindows(parent, Visit::Child, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Posted, not sent: a click that opens a message box would otherwise hold the test until the box
// closed. The click is therefore still to come when this returns, and callers wait for its effect.
void Click(HWND button) {
    PostMessageW(button, BM_CLICK, 0, 0);
}

// Held keys are released in reverse order: Ctrl and Shift with Tab gives Ctrl down, Shift down,
// Tab down, Tab up, Shift up, Ctrl up. One SendInput call keeps other input from slipping in
// between. The keys go to whichever window has the focus.
void PressKeyWith(std::initializer_list<WORD> held, WORD key) {
    std::vector<INPUT> inputs;
    auto add = [&](WORD vk, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD down : held) add(down, 0);
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    for (auto up = std::rbegin(held); up != std::rend(held); ++up) add(*up, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressCtrlTab(bool backwards) {
    if (backwards) {
        PressKeyWith({VK_CONTROL, VK_SHIFT}, VK_TAB);
    } else {
        PressKeyWith({VK_CONTROL}, VK_TAB);
    }
}

std::vector<std::wstring> ListBoxItems(HWND listBox) {
    std::vector<std::wstring> items;
    LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, i, 0);
        // One more character for the terminator, which the resize below cuts off again. An error
        // length of -1 is taken as 0, so such a row becomes an empty item.
        std::wstring item(static_cast<size_t>(length < 0 ? 0 : length) + 1, L'\0');
        SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        item.resize(wcslen(item.c_str()));
        items.push_back(item);
    }
    return items;
}

int ListBoxSelection(HWND listBox) {
    return static_cast<int>(SendMessageW(listBox, LB_GETCURSEL, 0, 0));
}

std::vector<int> ListBoxSelectedRows(HWND listBox) {
    std::vector<int> rows;
    const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETSEL answers with a negative number on error, so a plain test for non-zero would
        // count a failed row as selected.
        if (SendMessageW(listBox, LB_GETSEL, i, 0) > 0) rows.push_back(static_cast<int>(i));
    }
    return rows;
}

std::optional<MessageBoxInfo> WaitForMessageBox(DWORD processId, Timeout timeout) {
    std::optional<MessageBoxInfo> info;
    WaitUntil(
        [&] {
            // #32770 is the class of every standard dialog, so only a visible one that has the
            // text control is taken for a message box.
            for (HWND dialog : FindWindows(L"#32770", processId)) {
                if (!IsWindowVisible(dialog)) continue;
                // A message box's text is the static control with id 0xFFFF.
                HWND text = GetDlgItem(dialog, 0xFFFF);
                if (!text) continue;
                info = MessageBoxInfo{dialog, WindowText(dialog), WindowText(text)};
                return true;
            }
            return false;
        },
        timeout);
    return info;
}

// Without a control of that id, the dialog gets the command that such a button would have sent.
void PressButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    if (button) {
        Click(button);
    } else {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    // The click is posted: wait for the box to go, so the next search cannot find it again.
    WaitUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, 5s);
}

std::optional<std::wstring> AnswerMessageBox(DWORD processId, Timeout timeout, int button) {
    std::optional<MessageBoxInfo> box = WaitForMessageBox(processId, timeout);
    if (!box) return std::nullopt;
    PressButton(box->window, button);
    return box->text;
}

// Ends only after a whole quiet period without a box, so it suits a program that keeps running.
std::vector<std::wstring> AnswerMessageBoxes(DWORD processId, Timeout quiet) {
    std::vector<std::wstring> texts;
    while (std::optional<std::wstring> text = AnswerMessageBox(processId, quiet)) texts.push_back(*text);
    return texts;
}

// Each round looks 200 ms for a box and then asks for the exit. If the timeout comes first,
// exitCode stays empty and texts holds what was answered so far.
AnsweredRun AnswerMessageBoxesUntilExit(Program& program,
                                        Timeout timeout,
                                        const std::function<void(const MessageBoxInfo&)>& onBox) {
    AnsweredRun run;
    WaitUntil(
        [&] {
            if (std::optional<MessageBoxInfo> box = WaitForMessageBox(program.Id(), 200ms)) {
                // Called while the box is still open, so the check sees what the program had done
                // by the time it asked.
                if (onBox) onBox(*box);
                run.texts.push_back(box->text);
                PressButton(box->window, IDOK);
            }
            run.exitCode = program.WaitForExit(0ms);
            return run.exitCode.has_value();
        },
        timeout);
    return run;
}

namespace {
constexpr const char* kDesktopKey = "Control Panel\\Desktop";
}

// A number is returned as decimal text, so callers compare both registry types alike.
std::optional<std::string> ReadDesktopValue(const std::string& name) {
    char buffer[4096];
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, name.c_str(), RRF_RT_REG_SZ | RRF_RT_REG_DWORD, &type, buffer,
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    if (type == REG_DWORD) return std::to_string(*reinterpret_cast<DWORD*>(buffer));
    return std::string(buffer);
}

// Changes only the registry and announces nothing, so the desktop on screen stays as it is. A
// failed assertion leaves this function, not the calling test.
void WriteDesktopValue(const std::string& name, const std::string& value) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
}

void DeleteDesktopValue(const std::string& name) {
    RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, name.c_str());
}

// The profile functions look for a bare file name in the Windows folder, so this names the file
// that ReadIni and WriteIni use.
std::string IniPath() {
    char folder[MAX_PATH];
    GetWindowsDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\RIDIVOVU.INI";
}

// A missing file and an empty one both give an empty string. Sharing for writing lets it read a
// file that a program still has open.
std::string ReadFileBytes(const std::string& path) {
    HANDLE file =
        CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closed before the length check, because a failing ASSERT_EQ returns at once and would leave
    // the file locked.
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size()) << path;
}

std::optional<std::string> ReadIni(const std::string& section, const std::string& key) {
    char buffer[2048];
    // A default that no real value is expected to equal tells a missing key from an empty one.
    const char* missing = "\x01missing\x01";
    GetPrivateProfileStringA(section.c_str(), key.c_str(), missing, buffer, sizeof buffer, "RIDIVOVU.INI");
    if (std::string(buffer) == missing) return std::nullopt;
    return std::string(buffer);
}

void WriteIni(const std::string& section, const std::string& key, const std::string& value) {
    ASSERT_TRUE(WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), "RIDIVOVU.INI"));
}

void RemoveIni() {
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, "RIDIVOVU.INI");  // flush the profile cache
    DeleteFileA(IniPath().c_str());
}

// The first call measures, the second fills. Empty input returns early because the API treats a
// length of 0 as an error. Characters outside the ANSI code page are replaced, so the way back
// through Widen can differ.
std::string Narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Widen(const std::string& ansi) {
    if (ansi.empty()) return {};
    int n = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), n);
    return out;
}

}  // namespace vek::e2e
