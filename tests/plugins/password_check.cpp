// A stand-in for the system's screen-saver password library. Its control file "password.ctl", beside
// the library and read at every call, holds words:
//   yes    the password is accepted (otherwise refused)
//   hold   the dialog stays until it is closed (WM_CLOSE); otherwise it closes after 300 ms
// Every call appends the owner window's number to "password.log" beside the library before the dialog
// shows. The dialog is a window of the class "VekPasswordStandIn" under the cursor, owned by the
// saver's window and disabling it, as the system's dialog does.
#include <windows.h>

#include <fstream>
#include <string>

namespace {

HINSTANCE g_module;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

#ifndef VEK_PASSWORD_WITHOUT_CHECK
namespace {

constexpr wchar_t kDialogClass[] = L"VekPasswordStandIn";

std::string Beside(const char* name) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

LRESULT CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND ShowDialog(HWND owner) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DialogProcedure;
    wc.hInstance = g_module;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kDialogClass;
    RegisterClassW(&wc);
    POINT cursor{};
    GetCursorPos(&cursor);
    HWND dialog = CreateWindowExW(WS_EX_TOPMOST, kDialogClass, L"password", WS_POPUP | WS_BORDER | WS_VISIBLE,
                                  cursor.x - 100, cursor.y - 40, 200, 80, owner, nullptr, g_module, nullptr);
    if (owner) EnableWindow(owner, FALSE);
    return dialog;
}

void CALLBACK CloseDialog(HWND dialog, UINT, UINT_PTR, DWORD) {
    DestroyWindow(dialog);
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI VerifyScreenSavePwd(HWND owner) {
    std::ifstream control(Beside("password.ctl"));
    bool accept = false, hold = false;
    for (std::string word; control >> word;) {
        accept = accept || word == "yes";
        hold = hold || word == "hold";
    }
    std::ofstream(Beside("password.log"), std::ios::app)
        << static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)) << "\n";

    HWND dialog = ShowDialog(owner);
    if (!hold) SetTimer(dialog, 1, 300, CloseDialog);
    MSG message;
    while (IsWindow(dialog) && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (owner) EnableWindow(owner, TRUE);
    return accept;
}
#endif
