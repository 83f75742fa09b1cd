/*
 * Shows an exception's text in an error box that carries its owner window's title.
 */
#include "platform/win32/error_box.h"

#include <stdexcept>

#include "platform/win32/wide_text.h"
#include "platform/win32/win32_message_boxes.h"

namespace vek::win32 {

void ShowErrorBox(HWND owner, const std::exception& error) {
    wchar_t title[256] = L"";
    // Without an owner, or with an untitled one, a fixed title is used.
    if (!owner || GetWindowTextW(owner, title, 256) == 0) lstrcpyW(title, L"Vekチェンジャー");
    Win32MessageBoxes boxes(WideToUtf8(title));
    boxes.SetOwner(owner);
    boxes.Show(MessageKind::Error, error.what(), MessageButtons::Ok);
}

}  // namespace vek::win32
