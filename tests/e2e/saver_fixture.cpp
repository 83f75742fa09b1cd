#include "e2e/saver_fixture.h"

#include <sstream>

namespace vek::e2e {

// Leftovers of an earlier run go first, then the new folder is written to the settings with a
// trailing backslash. The cursor starts at the centre, so a later relative move has room in every
// direction.
void SaverTest::SetUp() {
    folder_ = MakeProgramFolder(L"saver");
    RemoveIni();
    WriteIni("VekChanger", "FOLDER", Narrow(folder_) + "\\");
    DeleteDesktopValue("ScreenSaveUsePassword");
    SetScreenSaverRunning(false);
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
}

void SaverTest::TearDown() {
    DeleteDesktopValue("ScreenSaveUsePassword");
    SetScreenSaverRunning(false);
    RemoveDirectoryA(IniPath().c_str());  // a test may put a folder in the settings file's place
    RemoveIni();
}

// The window can exist before the system reports a running saver, so both are awaited. The
// expectations do not stop the test, and a null window can reach the caller.
HWND SaverTest::StartFullScreen(Program& saver) {
    HWND window = WaitForWindow(kFullScreenClass, saver.Id());
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(WaitUntil([] { return ScreenSaverRunning(); }, 10s)) << "the run never began";
    return window;
}

// Wine keeps the state in a volatile registry value, and each process answers the query from what it
// read the first time: the tests read the value itself, as a process started now would see it.
bool ScreenSaverRunning() {
    char value[8] = "";
    DWORD size = sizeof value;
    // A missing value, one of another type or one too long for the buffer makes the call fail and
    // counts as not running.
    if (RegGetValueA(HKEY_CURRENT_USER, "Software\\Wine\\Temporary System Parameters\\Control Panel\\Desktop",
                     "WINE_ScreenSaverRunning", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS) {
        return false;
    }
    return std::string(value) == "1";
}

void SetScreenSaverRunning(bool running) {
    BOOL previous = FALSE;
    SystemParametersInfoW(SPI_SETSCREENSAVERRUNNING, running, &previous, 0);
}

std::wstring WindowNumber(HWND window) {
    return std::to_wstring(static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(window)));
}

void PressKey(WORD key, bool withAlt) {
    if (withAlt) {
        PressKeyWith({VK_MENU}, key);
    } else {
        PressKeyWith({}, key);
    }
}

void MoveCursorBy(int dx, int dy) {
    POINT at{};
    GetCursorPos(&at);
    SetCursorPos(at.x + dx, at.y + dy);
}

void ClickAtCursor() {
    INPUT inputs[2]{};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // Both events go in one call, so no other input can come between press and release.
    SendInput(2, inputs, sizeof(INPUT));
}

PreviewHost::PreviewHost(bool onAPage) : onAPage_(onAPage) {
    ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, &PreviewHost::Run, this, 0, &threadId_);
    // The thread signals once its windows exist, so hwnd_ is normally set when the constructor
    // returns; the wait gives up after five seconds.
    WaitForSingleObject(ready_, 5000);
}

DWORD WINAPI PreviewHost::Run(void* data) {
    auto* self = static_cast<PreviewHost*>(data);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &PreviewHost::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"VekPreviewHost";
    RegisterClassW(&wc);
    if (self->onAPage_) {
        self->page_ = CreateWindowExW(0, wc.lpszClassName, L"page", WS_POPUP | WS_VISIBLE, 580, 10, 200, 160, nullptr,
                                      nullptr, wc.hInstance, self);
        // The child lands where the popup below would be: page at 580,10 plus offset 20,10 gives
        // 600,20 on the screen.
        self->hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"preview", WS_CHILD | WS_VISIBLE, 20, 10, 152, 112,
                                      self->page_, nullptr, wc.hInstance, self);
    } else {
        self->hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"preview", WS_POPUP | WS_VISIBLE, 600, 20, 152, 112,
                                      nullptr, nullptr, wc.hInstance, self);
    }
    SetEvent(self->ready_);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // A window can be destroyed only by the thread that created it, hence the posted message.
        // Destroying the page takes its child with it, and the loop runs on until WM_QUIT.
        if (message.message == WM_APP) DestroyWindow(self->page_ ? self->page_ : self->hwnd_);
        DispatchMessageW(&message);
    }
    return 0;
}

LRESULT CALLBACK PreviewHost::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        // The object arrives as the last argument of CreateWindowExW. Messages sent before this
        // one find a null pointer, which is why self is tested below.
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* self = reinterpret_cast<PreviewHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // wParam names the window that changed the palette, so changes by others are not counted.
    if (message == WM_PALETTECHANGED && self && reinterpret_cast<HWND>(wParam) == self->paletteChanger_) {
        ++self->paletteChanges_;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void PreviewHost::CountPaletteChangesBy(HWND window) {
    paletteChanges_ = 0;
    paletteChanger_ = window;
}

void PreviewHost::Destroy() {
    PostThreadMessageW(threadId_, WM_APP, 0, 0);
    WaitUntil([&] { return !IsWindow(hwnd_); }, 5s);
}

PreviewHost::~PreviewHost() {
    // The thread uses this object and the event, so it is told to quit and awaited before the
    // handles are closed.
    if (IsWindow(hwnd_)) Destroy();
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    WaitForSingleObject(thread_, 5000);
    CloseHandle(thread_);
    CloseHandle(ready_);
}

namespace {

std::string SystemFolder() {
    char folder[MAX_PATH] = "";
    GetSystemDirectoryA(folder, MAX_PATH);
    return std::string(folder) + "\\";
}

}  // namespace

namespace {

constexpr char kSaverOverrides[] = "Software\\Wine\\AppDefaults\\VekSS32.SCR\\DllOverrides";

std::vector<std::string> Lines(const std::string& path) {
    std::istringstream text(ReadFileBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

PasswordChangeLibrary::PasswordChangeLibrary() : system_(SystemFolder()) {
    EXPECT_TRUE(CopyFileA((system_ + "mpr.dll").c_str(), (system_ + "mpr.dll.vektest").c_str(), FALSE));
    std::string from = Narrow(BuildFolder()) + "\\plugins\\mpr_stand_in.dll";
    EXPECT_TRUE(CopyFileA(from.c_str(), (system_ + "mpr.dll").c_str(), FALSE)) << from;
    DeleteFileA((system_ + "mpr_calls.log").c_str());
    // Wine prefers its own MPR.DLL to the file unless told otherwise.
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CURRENT_USER, kSaverOverrides, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    // The size counts the terminating null: six letters of "native" plus one makes 7.
    RegSetValueExA(key, "mpr", 0, REG_SZ, reinterpret_cast<const BYTE*>("native"), 7);
    RegCloseKey(key);
}

PasswordChangeLibrary::~PasswordChangeLibrary() {
    RegDeleteTreeA(HKEY_CURRENT_USER, kSaverOverrides);
    MoveFileExA((system_ + "mpr.dll.vektest").c_str(), (system_ + "mpr.dll").c_str(), MOVEFILE_REPLACE_EXISTING);
    DeleteFileA((system_ + "mpr_calls.log").c_str());
}

std::vector<std::string> PasswordChangeLibrary::Calls() const {
    return Lines(system_ + "mpr_calls.log");
}

PasswordLibrary::PasswordLibrary(const std::string& library, const std::string& control) : system_(SystemFolder()) {
    std::string from = Narrow(BuildFolder()) + "\\plugins\\" + library;
    EXPECT_TRUE(CopyFileA(from.c_str(), (system_ + "PASSWORD.CPL").c_str(), FALSE)) << from;
    // An old log is removed so that Calls() does not return lines from an earlier test.
    DeleteFileA((system_ + "password.log").c_str());
    SetControl(control);
}

PasswordLibrary::~PasswordLibrary() {
    for (const char* name : {"PASSWORD.CPL", "password.ctl", "password.log"}) DeleteFileA((system_ + name).c_str());
}

void PasswordLibrary::SetControl(const std::string& control) {
    WriteFileBytes(system_ + "password.ctl", control);
}

std::vector<std::string> PasswordLibrary::Calls() const {
    return Lines(system_ + "password.log");
}

}  // namespace vek::e2e
