/*
 * Replaces a list box's contents with the given rows, measuring each as it is added, and sets the
 * scrolling width from the widest.
 */
#include "platform/win32/list_box_rows.h"

#include <algorithm>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vek::win32 {

namespace {

// Room after the text, as the box leaves before it.
constexpr LONG kRowMargin = 4;

}  // namespace

void SetListBoxRows(HWND box, const std::vector<std::string>& rows) {
    SendMessageW(box, LB_RESETCONTENT, 0, 0);
    WindowDc dc(box);
    // Widths are right only in the box's own font, which the device context does not have selected
    // by itself.
    SelectGuard font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (const std::string& row : rows) {
        const std::wstring text = AnsiToWide(row);
        SendMessageW(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        SIZE size{};
        if (GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size))
            widest = std::max(widest, size.cx);
    }
    // With no rows the 0 takes away the scrolling width that earlier rows needed.
    SendMessageW(box, LB_SETHORIZONTALEXTENT, widest > 0 ? widest + kRowMargin : 0, 0);
}

}  // namespace vek::win32
