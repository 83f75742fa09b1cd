// A stand-in for the system's help viewer hhctrl.ocx: every call of HtmlHelpW appends its command and
// file to "hhctrl_calls.log" beside the library, as
//   <command> <file, UTF-8>
// and answers with the caller's window, as the viewer answers with its own, so that the call counts
// as shown.
#include <windows.h>

#include <fstream>
#include <string>

namespace {
HINSTANCE g_module;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = instance;
    return TRUE;
}

extern "C" __declspec(dllexport) HWND WINAPI HtmlHelpW(HWND caller, LPCWSTR file, UINT command, DWORD_PTR) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string log = path;
    log = log.substr(0, log.find_last_of('\\') + 1) + "hhctrl_calls.log";
    std::string utf8;
    if (file) {
        int size = WideCharToMultiByte(CP_UTF8, 0, file, -1, nullptr, 0, nullptr, nullptr);
        utf8.resize(size > 0 ? size - 1 : 0);
        WideCharToMultiByte(CP_UTF8, 0, file, -1, utf8.data(), size, nullptr, nullptr);
    }
    std::ofstream(log, std::ios::app) << command << " " << (file ? utf8 : "(null)") << "\n";
    return caller ? caller : GetDesktopWindow();
}
