#include "shell/win32/main_window.h"

#include <commctrl.h>

#include "resources/vek_chan_resources.h"
#include "shell/main_window_layout.h"

namespace vek::win32 {
namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;

constexpr int kMainHelpContext = 3;
// Posted to run the start-up loading outside the activation that asks for it.
constexpr UINT kStartupLoadingMessage = WM_APP + 1;

enum ControlId { kIdBitBtn1 = 101, kIdBitBtn2, kIdBitBtn3, kIdBitBtn4 };

HFONT CreateMessageFont() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return nullptr;
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// Puts the icon `iconId` on a button, above its caption or to the left of it.
HIMAGELIST SetButtonPicture(HWND button, int iconId, int size, UINT align) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon) return nullptr;
    HIMAGELIST images = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 0);
    ImageList_AddIcon(images, icon);
    DestroyIcon(icon);
    BUTTON_IMAGELIST picture{images, {1, 1, 1, 1}, align};
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&picture));
    return images;
}

void Place(HWND control, const ControlRect& rect) {
    SetWindowPos(control, nullptr, rect.x, rect.y, rect.width, rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

MainWindow::MainWindow(ChangerApp& app, ApplicationWindow& application)
    : app_(app), application_(application), quickChange_(app.startSwitch()), font_(CreateMessageFont()) {
    SIZE outer = OuterSize(kMainClientWidth, kMainClientHeight, kStyle, kExStyle);
    WindowClass windowClass{L"TMAIN"};
    windowClass.icon = reinterpret_cast<HICON>(GetClassLongPtrW(application.hwnd(), GCLP_HICON));
    windowClass.smallIcon = reinterpret_cast<HICON>(GetClassLongPtrW(application.hwnd(), GCLP_HICONSM));
    Create(windowClass, L"Vekﾁｪﾝｼﾞｬｰ", kStyle, kExStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy,
           application.hwnd());
    application.SetMainWindow(hwnd());
}

void MainWindow::FormCreate() {
    CreateButtons();
    app_.LoadSettings();
    SyncMenuChecks();
    app_.SaveAtClose();
    if (app_.startSwitch() == StartSwitch::Hidden) application_.SetRestoreHook([this] { Show(); });
    application_.SetIdleHook([this] { quickChange_.Run(*this); });
}

void MainWindow::CreateButtons() {
    auto button = [&](const wchar_t* caption, const ControlRect& rect, ControlId id) {
        HWND control = CreateWindowExW(
            0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, rect.x, rect.y, rect.width,
            rect.height, hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        if (font_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
        return control;
    };
    bitBtn1_ = button(L"候補", kBitBtn1, kIdBitBtn1);
    bitBtn2_ = button(L"Mode", kBitBtn2, kIdBitBtn2);
    bitBtn3_ = button(L"前", kBitBtn3, kIdBitBtn3);
    bitBtn4_ = button(L"次", kBitBtn4, kIdBitBtn4);
    pictures_[0].reset(SetButtonPicture(bitBtn1_, IDI_BUTTON_CANDIDATES, 20, BUTTON_IMAGELIST_ALIGN_TOP));
    pictures_[1].reset(SetButtonPicture(bitBtn2_, IDI_BUTTON_MODE, 20, BUTTON_IMAGELIST_ALIGN_TOP));
    pictures_[2].reset(SetButtonPicture(bitBtn3_, IDI_BUTTON_PREVIOUS, 16, BUTTON_IMAGELIST_ALIGN_LEFT));
    pictures_[3].reset(SetButtonPicture(bitBtn4_, IDI_BUTTON_NEXT, 16, BUTTON_IMAGELIST_ALIGN_LEFT));
}

// The check marks of the context menu follow the settings; the menu arrives with the main window's
// own actions, so there is nothing to mark yet.
void MainWindow::SyncMenuChecks() {}

void MainWindow::Show() {
    FormShow();
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void MainWindow::FormShow() {
    app_.NoteRandomOrder();
    RECT outer;
    GetWindowRect(hwnd(), &outer);
    MainWindowPlace place = app_.PlaceMainWindow(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                                                 outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(hwnd(), nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Place(bitBtn4_, NextButtonRect(app_.RandomOrderChosen()));
    if (app_.RandomOrderChosen()) SetWindowPos(bitBtn4_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdatePaletteFlag();
}

void MainWindow::UpdatePaletteFlag() {
    app_.ChooseJpegColours();
}

void MainWindow::FormActivate() {
    app_.StartupLoading();
}

void MainWindow::QueueStartupLoading() {
    if (!app_.StartupDone()) PostMessageW(hwnd(), kStartupLoadingMessage, 0, 0);
}

void MainWindow::FormClose() {
    app_.SettleAndSaveAtClose();
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            FormCreate();
            return 0;
        case WM_ACTIVATE:
            // The loading shows message boxes, which take the activation: it runs once this activation
            // has finished.
            if (LOWORD(wParam) != WA_INACTIVE) QueueStartupLoading();
            break;
        case kStartupLoadingMessage:
            FormActivate();
            return 0;
        case WM_CLOSE:
            // An error while saving is shown, and the changer still ends.
            GuardCallback(hwnd(), [this] { FormClose(); });
            application_.CloseHelp();
            DestroyWindow(hwnd());
            return 0;
        case WM_HELP:
            application_.ShowHelpContext(hwnd(), kMainHelpContext);
            return TRUE;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return Default(message, wParam, lParam);
}

}  // namespace vek::win32
