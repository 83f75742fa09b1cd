// The list window's size and place: its controls follow the window's edges as it is resized, it is
// never made smaller than as it was laid out, and it shows inside the work area of its monitor.
#include <algorithm>

#include "platform/win32/dpi.h"
#include "platform/win32/monitor_area.h"
#include "resources/list_window_ids.h"
#include "shell/win32/list_window.h"

namespace vek::win32 {
namespace {

bool Within(int id, int first, int last) {
    return id >= first && id <= last;
}

// The lists grow with the window; what stands below them moves down with its bottom edge, the buttons
// on the right move with its right edge, and "決定" and "キャンセル" keep to the bottom right corner.
Anchor AnchorOf(int id) {
    if (id == IDC_LIST_PAGECONTROL || id == IDC_LIST_LISTBOX1 || id == IDC_LIST_LISTBOX4 || id == IDC_LIST_LISTBOX2)
        return {Follow::Both, Follow::Both};
    if (Within(id, IDC_LIST_BITBTN1, IDC_LIST_BITBTN4)) return {Follow::Far, Follow::Near};
    if (id == IDC_LIST_BITBTN5 || id == IDCANCEL) return {Follow::Far, Follow::Far};
    if (Within(id, IDC_LIST_RADIOGROUP1, IDC_LIST_BUTTON2) || Within(id, IDC_LIST_RADIOGROUP3, IDC_LIST_BITBTN10) ||
        Within(id, IDC_LIST_BITBTN8, IDC_LIST_BITBTN9))
        return {Follow::Near, Follow::Far};
    return {};
}

ControlRect RectOf(const RECT& r) {
    return ControlRect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

ControlRect Scaled(const ControlRect& r, UINT to, UINT from) {
    auto scale = [&](int v) { return MulDiv(v, static_cast<int>(to), static_cast<int>(from)); };
    return ControlRect{scale(r.x), scale(r.y), scale(r.width), scale(r.height)};
}

}  // namespace

void ListWindow::RecordLayout() {
    RECT client{};
    GetClientRect(hwnd(), &client);
    createdClient_ = RectOf(client);
    layout_.clear();
    for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&r), 2);
        layout_.push_back({child, RectOf(r), AnchorOf(GetDlgCtrlID(child))});
    }
    RECT outer{};
    GetWindowRect(hwnd(), &outer);
    smallest_ = RectOf(outer);
    layoutDpi_ = WindowDpi(hwnd());
}

void ListWindow::LayOutControls(int clientWidth, int clientHeight) {
    if (layout_.empty()) return;
    const int grownX = clientWidth - createdClient_.width, grownY = clientHeight - createdClient_.height;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(layout_.size()));
    for (const PlacedControl& c : layout_) {
        const ControlRect r = Anchored(c.created, c.anchor, grownX, grownY);
        if (moves)
            moves =
                DeferWindowPos(moves, c.control, nullptr, r.x, r.y, r.width, r.height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves) EndDeferWindowPos(moves);
    // The group boxes and the tab control's body are drawn from their new places.
    RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void ListWindow::LimitTracking(MINMAXINFO& limits) const {
    if (layout_.empty()) return;
    const RECT work = WorkAreaOfMonitor(hwnd());
    limits.ptMinTrackSize.x = std::min<LONG>(smallest_.width, work.right - work.left);
    limits.ptMinTrackSize.y = std::min<LONG>(smallest_.height, work.bottom - work.top);
}

// The layout is kept at the window's DPI: a change of it scales the layout first, then the default
// handling moves and scales the window, and the controls follow from the scaled layout.
void ListWindow::ScaleLayout(UINT dpi) {
    if (layout_.empty() || dpi == layoutDpi_) return;
    createdClient_ = Scaled(createdClient_, dpi, layoutDpi_);
    smallest_ = Scaled(smallest_, dpi, layoutDpi_);
    for (PlacedControl& c : layout_) c.created = Scaled(c.created, dpi, layoutDpi_);
    layoutDpi_ = dpi;
}

// Each showing keeps the window inside the work area of its monitor (the screen may have changed
// since); the first one centres it there.
void ListWindow::FitToWorkArea() {
    RECT outer{}, work = WorkAreaOfMonitor(hwnd());
    GetWindowRect(hwnd(), &outer);
    const ControlRect fitted = FitIntoWorkArea(RectOf(outer), RectOf(work), !placed_);
    SetWindowPos(hwnd(), nullptr, fitted.x, fitted.y, fitted.width, fitted.height, SWP_NOZORDER | SWP_NOACTIVATE);
    placed_ = true;
}

}  // namespace vek::win32
