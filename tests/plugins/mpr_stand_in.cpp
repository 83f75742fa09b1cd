// A stand-in for the system's password-change library MPR.DLL, for the saver's "/a" start: every call
// of PwdChangePasswordA appends its arguments to "mpr_calls.log" beside the library, as
//   <provider key> <owner window number> <reserved 1> <reserved 2>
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

extern "C" __declspec(dllexport) DWORD WINAPI
    PwdChangePasswordA(LPCSTR providerKey, HWND owner, DWORD reserved1, DWORD reserved2) {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(g_module, path, MAX_PATH);
    std::string log = path;
    log = log.substr(0, log.find_last_of('\\') + 1) + "mpr_calls.log";
    std::ofstream(log, std::ios::app) << (providerKey ? providerKey : "(null)") << " "
                                      << static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(owner)) << " "
                                      << reserved1 << " " << reserved2 << "\n";
    return 0;
}
