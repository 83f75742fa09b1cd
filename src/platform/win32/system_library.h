#pragma once
// Functions of system libraries that only some runs need (the open dialog, the music device), bound
// at their first call: a library linked at start is loaded, with every library it pulls in, by each
// run of the program, the one-shot change included. The library comes from the system folder, never
// from the program's folder, and stays loaded for the rest of the run.
#include <windows.h>

namespace vek::win32 {

// The function `name` of the system library `library` ("winmm.dll"); nullptr when either is missing.
FARPROC SystemLibraryFunction(const wchar_t* library, const char* name);

// The same as a pointer of the function's type `F` (a WINAPI function pointer type).
template <typename F>
F SystemFunction(const wchar_t* library, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(SystemLibraryFunction(library, name)));
}

}  // namespace vek::win32
