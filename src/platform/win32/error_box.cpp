#include "platform/win32/error_box.h"

#include <stdexcept>

#include "platform/win32/wide_text.h"

namespace vek::win32 {

void ShowErrorBox(HWND owner, const std::exception& error) {
    std::wstring text = Utf8ToWide(error.what());
    wchar_t title[256] = L"";
    if (!owner || GetWindowTextW(owner, title, 256) == 0) lstrcpyW(title, L"Vekチェンジャー");
    MessageBoxW(owner, text.c_str(), title, MB_OK | MB_ICONERROR | MB_TASKMODAL);
}

}  // namespace vek::win32
