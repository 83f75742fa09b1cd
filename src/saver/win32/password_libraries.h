#pragma once
// The system's screen-saver password libraries, loaded from the system folder only: "PASSWORD.CPL"
// checks the password, "MPR.DLL" changes it.
#include <windows.h>

#include "saver/saver_session.h"

namespace vek::win32 {

// Modal: the library's own dialog, owned by `window`. A library that is missing or lacks its check
// answers NoChecker.
PasswordAnswer VerifyScreenSavePassword(HWND window);

// The password-change dialog for screen savers, owned by `owner` (may be null). A missing library or
// entry does nothing.
void ChangeSaverPassword(HWND owner);

}  // namespace vek::win32
