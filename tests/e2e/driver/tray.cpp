/*
 * Reaches the task bar from outside, through its window "Shell_TrayWnd" and the shell's icon
 * calls. Icons are addressed by owner window and id, entries by searching the bar's child windows
 * with EntryButton. Clicks and broadcasts are posted, so the functions return before anything has
 * reacted and a caller has to wait for the effect.
 */
#include "e2e/driver/tray.h"

// after <windows.h>, which it needs
#include <shellapi.h>

namespace vek::e2e {
namespace {

struct EntrySearch {
    HWND window;
    HWND button = nullptr;
};

BOOL CALLBACK FindEntry(HWND child, LPARAM data) {
    auto& search = *reinterpret_cast<EntrySearch*>(data);
    // The control ID of an entry's button is the handle of the window it stands for; TRUE carries
    // the search on to the next child.
    if (GetWindowLongPtrW(child, GWLP_ID) != reinterpret_cast<LONG_PTR>(search.window)) return TRUE;
    search.button = child;
    return FALSE;
}

// The task bar's shown button for the entry of `window`, if any.
HWND EntryButton(HWND window) {
    EntrySearch search{window};
    EnumChildWindows(FindWindowW(L"Shell_TrayWnd", nullptr), FindEntry, reinterpret_cast<LPARAM>(&search));
    return search.button && IsWindowVisible(search.button) ? search.button : nullptr;
}

// uFlags stays 0, so a NIM_MODIFY with this data alters nothing of the icon and serves as a mere
// question.
NOTIFYICONDATAW Identify(HWND window, UINT id) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = id;
    return data;
}

}  // namespace

bool TrayIconShown(HWND window, UINT id) {
    NOTIFYICONDATAW probe = Identify(window, id);
    return Shell_NotifyIconW(NIM_MODIFY, &probe) != FALSE;
}

void DeleteTrayIcon(HWND window, UINT id) {
    NOTIFYICONDATAW data = Identify(window, id);
    Shell_NotifyIconW(NIM_DELETE, &data);
}

// With a client width of 800 and small icons of 16 pixels, the point lies at x = 800 - 8 - 2 =
// 790, halfway down the bar.
void PostTrayMouse(UINT message) {
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    RECT client{};
    GetClientRect(tray, &client);
    // The middle of the last small icon, which sits against the right edge.
    int x = client.right - GetSystemMetrics(SM_CXSMICON) / 2 - 2;
    int y = client.bottom / 2;
    // Real mouse messages carry the buttons held down: a press or double click includes its own
    // button, a release no longer does.
    WPARAM keys = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK ? MK_LBUTTON
                  : message == WM_RBUTTONDOWN                              ? MK_RBUTTON
                                                                           : 0;
    PostMessageW(tray, message, keys, MAKELPARAM(x, y));
}

bool HasTaskBarEntry(HWND window) {
    return EntryButton(window) != nullptr;
}

bool ClickTaskBarEntry(HWND window) {
    HWND button = EntryButton(window);
    if (!button) return false;
    // What the entry's button tells the task bar when it is clicked.
    auto id = static_cast<WORD>(GetWindowLongPtrW(button, GWLP_ID));
    // The ID has room for only the low 16 bits of the window handle; the button's own handle goes
    // along in full.
    PostMessageW(FindWindowW(L"Shell_TrayWnd", nullptr), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    return true;
}

void BroadcastTaskbarCreated() {
    // Registering the same text gives the same message number in every process, so programs that
    // registered it recognise this one.
    PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
}

int TaskBarButtons() {
    int count = 0;
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    for (HWND child = GetWindow(tray, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsWindowVisible(child)) ++count;
    }
    return count;
}

}  // namespace vek::e2e
