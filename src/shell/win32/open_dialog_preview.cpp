/*
 * Puts a child page into the common open dialog and draws a thumbnail of the selected file on it.
 * Attach passes the object through the dialog's custom data, and the hook keeps it in the page's
 * user data, where later messages find it. A change of selection or folder runs SelectionChanged,
 * which replaces the held picture and invalidates the pane. The WM_DRAWITEM that follows lets
 * Paint draw whatever is held, so loading happens on a change of file and not on a repaint.
 */
#include "shell/win32/open_dialog_preview.h"

#include <algorithm>

#include "platform/win32/bitmap_painting.h"
#include "platform/win32/error_box.h"
#include "platform/win32/monitor_area.h"
#include "platform/win32/wide_text.h"
#include "resources/list_window_ids.h"
#include "shell/window_fit.h"

namespace vek::win32 {
namespace {

// The file the dialog has selected: the first of several, none for a folder or a typed path.
std::wstring SelectedFile(HWND dialog) {
    wchar_t folder[MAX_PATH] = L"", typed[MAX_PATH] = L"";
    if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) <= 0) return {};
    if (SendMessageW(dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(typed)) <= 0) return {};
    std::wstring name = typed;
    // Several files arrive quoted, as in "a.bmp" "b.bmp": the closing quote is found at 6, so 5
    // characters from position 1 give a.bmp.
    if (!name.empty() && name.front() == L'"') name = name.substr(1, name.find(L'"', 1) - 1);
    if (name.empty() || name.find_first_of(L"\\/:") != std::wstring::npos) return {};
    std::wstring path = folder;
    // A drive's root already ends in a backslash; other folders need one added.
    if (path.empty() || path.back() != L'\\') path += L'\\';
    path += name;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return path;
}

constexpr UINT kFitMessage = WM_APP + 1;

// The dialog, grown by the pane, kept inside the work area of its monitor.
void FitIntoItsWorkArea(HWND dialog) {
    const RECT work = WorkAreaOfMonitor(dialog);
    RECT outer{};
    GetWindowRect(dialog, &outer);
    const ControlRect fitted =
        FitIntoWorkArea({outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top},
                        {work.left, work.top, work.right - work.left, work.bottom - work.top}, false);
    SetWindowPos(dialog, nullptr, fitted.x, fitted.y, fitted.width, fitted.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void OpenDialogPreview::Attach(OPENFILENAMEW& dialog) {
    // The hook relies on CDN_ and CDM_ messages, so the caller must have asked for an
    // Explorer-style dialog. Such a dialog loses its sizing once it has a hook or template unless
    // OFN_ENABLESIZING is set.
    dialog.Flags |= OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLESIZING;
    dialog.hInstance = GetModuleHandleW(nullptr);
    dialog.lpTemplateName = MAKEINTRESOURCEW(IDD_LIST_OPEN_PREVIEW);
    dialog.lpfnHook = &OpenDialogPreview::Hook;
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
}

UINT_PTR CALLBACK OpenDialogPreview::Hook(HWND page, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(page, GWLP_USERDATA, reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        return TRUE;
    }
    auto* self = reinterpret_cast<OpenDialogPreview*>(GetWindowLongPtrW(page, GWLP_USERDATA));
    // Messages that come before WM_INITDIALOG find no object stored yet.
    if (!self) return 0;
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == CDN_INITDONE) PostMessageW(page, kFitMessage, 0, 0);
        if (code == CDN_SELCHANGE || code == CDN_FOLDERCHANGE) {
            GuardCallback(page, [&] { self->SelectionChanged(page); });
        }
        return 0;
    }
    // Once the dialog has finished its start, so that it lays its controls out again for the new size.
    if (message == kFitMessage) {
        // The page is only a child; the dialog with the frame is its parent.
        FitIntoItsWorkArea(GetParent(page));
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        self->Paint(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return 0;
}

void OpenDialogPreview::SelectionChanged(HWND page) {
    const std::wstring file = SelectedFile(GetParent(page));
    // A repeated notification for the same file must not load it again. A file that gave no
    // picture is remembered too.
    if (file == shownFile_) return;
    shownFile_ = file;
    // Dropped first, so that no selection, or a name WideToAnsi refuses, leaves an empty pane.
    picture_.reset();
    HWND pane = GetDlgItem(page, IDC_LIST_OPEN_PREVIEW);
    std::string ansi;
    if (!file.empty() && WideToAnsi(file, ansi)) {
        RECT box{};
        GetClientRect(pane, &box);
        picture_ = rules_.Thumbnail(ansi, box.right, box.bottom);
    }
    InvalidateRect(pane, nullptr, TRUE);
}

// The picture centred in the pane, on the dialog's own face.
void OpenDialogPreview::Paint(const DRAWITEMSTRUCT& item) const {
    FillRect(item.hDC, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    if (!picture_) return;
    const int width = std::min<int>(picture_->Width(), item.rcItem.right - item.rcItem.left);
    const int height = std::min<int>(picture_->Height(), item.rcItem.bottom - item.rcItem.top);
    // Centred by halving the rest: a picture 120 wide in a pane of 200 starts 40 from the left.
    const int left = item.rcItem.left + (item.rcItem.right - item.rcItem.left - width) / 2;
    const int top = item.rcItem.top + (item.rcItem.bottom - item.rcItem.top - height) / 2;
    const RECT target{left, top, left + width, top + height};
    PaintBitmap(item.hDC, *picture_, target);
}

}  // namespace vek::win32
