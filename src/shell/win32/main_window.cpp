#include "shell/win32/main_window.h"

#include <exception>

#include "platform/win32/common_controls.h"
#include "platform/win32/dpi.h"
#include "resources/main_menu_ids.h"
#include "resources/main_window_ids.h"
#include "resources/vek_chan_resources.h"

namespace vek::win32 {
namespace {

constexpr wchar_t kHint[] = L"メニューは右クリック";
// Posted to run the start-up loading outside the activation that asks for it.
constexpr UINT kStartupLoadingMessage = WM_APP + 1;
// Posted to show what a hidden start's loading held once the window the user opened is up (after
// WM_FORM_WINDOW, WM_APP + 2).
constexpr UINT kShowHeldMessage = WM_APP + 3;
// The pictures above the captions are 20 pixels at 96 DPI; those beside them have the small icon's size.
constexpr int kTopPictureSize = 20;

// The buttons in their tab order; LayOut places them.
struct MainButton {
    int id;
    const wchar_t* caption;
};
constexpr MainButton kMainButtons[] = {{IDC_BITBTN1, L"候補"},
                                       {IDC_BITBTN2, L"Mode"},
                                       {IDC_BITBTN3, L"前"},
                                       {IDC_BITBTN4, L"次"}};

// Puts the icon `iconId` on a button, above its caption or to the left of it.
HIMAGELIST SetButtonPicture(HWND button, int iconId, int size, UINT align) {
    HICON icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!icon) return nullptr;
    HIMAGELIST images = CreateImageList(size, size, ILC_COLOR32 | ILC_MASK);
    AddImageListIcon(images, icon);
    DestroyIcon(icon);
    BUTTON_IMAGELIST picture{images, {1, 1, 1, 1}, align};
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&picture));
    return images;
}

void Place(HWND control, const ControlRect& rect, UINT dpi) {
    SetWindowPos(control, nullptr, Scale(rect.x, dpi), Scale(rect.y, dpi), Scale(rect.width, dpi),
                 Scale(rect.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

MainWindow::MainWindow(MainWindowHost& app, ApplicationWindow& application, TrayCallbackWindow& tray)
    : app_(app),
      application_(application),
      quickChange_(app.startSwitch()),
      tray_(tray.registry(),
            application,
            MainTrayActions{[this] { BitBtn4Click(); }, [this] { BitBtn3Click(); }, [this] { ShowFromTray(); },
                            [this] { reach_.ShellRestarted(); }}) {
    DeferModeless(L"TMAIN", IDD_MAIN_WINDOW, application.hwnd(), application.Loop());
    application.SetCloseHook([this] { PostClose(); });
    Guarded([this] { FormCreate(); });
    // Under Wine a top-level window costs the server and the display much of a one-shot change's time.
    if (app.startSwitch() != StartSwitch::QuickChange && Window()) app_.AttachHotKeys(this);
}

// The control's modifiers (HOTKEYF_SHIFT, _CONTROL, _ALT) are not the system's MOD_ bits.
bool MainWindow::Register(HotKeyAction action, int value) {
    const int modifiers = value >> 8;
    UINT mod = MOD_NOREPEAT;
    if (modifiers & kHotKeyShift) mod |= MOD_SHIFT;
    if (modifiers & kHotKeyControl) mod |= MOD_CONTROL;
    if (modifiers & kHotKeyAlt) mod |= MOD_ALT;
    return RegisterHotKey(hwnd(), static_cast<int>(action), mod, value & 0xFF) != FALSE;
}

void MainWindow::Unregister(HotKeyAction action) {
    UnregisterHotKey(hwnd(), static_cast<int>(action));
}

void MainWindow::HotKey(WPARAM id) {
    if (id == static_cast<WPARAM>(HotKeyAction::Next)) BitBtn4Click();
    if (id == static_cast<WPARAM>(HotKeyAction::Previous)) BitBtn3Click();
}

HWND MainWindow::Window() {
    return ended_ ? nullptr : View();
}

void MainWindow::Guarded(const std::function<void()>& body) {
    std::exception_ptr error;
    try {
        body();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) GuardCallback(WindowIfPossible(), [&] { std::rethrow_exception(error); });
}

HWND MainWindow::WindowIfPossible() noexcept {
    try {
        return Window();
    } catch (...) {
        return nullptr;  // what needed it goes on without it: a box then stands alone
    }
}

void MainWindow::FormCreate() {
    app_.LoadSettings();
    SyncMenuChecks();
    app_.SaveAtClose();
    if (app_.startSwitch() == StartSwitch::Hidden) application_.SetRestoreHook([this] { ShowOpened(); });
    application_.SetIdleHook([this] { RunQuickChange(); });
    application_.SetDisplayChangeHook([this] { app_.RecomposeForDisplay(); });
    // The icon is there from the start; showing the window takes it away again.
    tray_.Show();
}

// "メニューは右クリック" over the window and each of its buttons.
void MainWindow::CreateHint() {
    HWND hint = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0, hwnd(),
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    for (HWND tool : {hwnd(), Item(IDC_BITBTN1), Item(IDC_BITBTN2), Item(IDC_BITBTN3), Item(IDC_BITBTN4)}) {
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd();
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = const_cast<wchar_t*>(kHint);
        SendMessageW(hint, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void MainWindow::LayOut(UINT dpi) {
    SIZE size = OuterSizeForDpi(Scale(kMainClientWidth, dpi), Scale(kMainClientHeight, dpi),
                                GetWindowLongW(hwnd(), GWL_STYLE), GetWindowLongW(hwnd(), GWL_EXSTYLE), dpi);
    SetWindowPos(hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    font_.reset(CreateMessageFont(dpi));
    for (int id : {IDC_BITBTN1, IDC_BITBTN2, IDC_BITBTN3, IDC_BITBTN4}) {
        if (font_) SendMessageW(Item(id), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    }
    Place(Item(IDC_BITBTN1), kBitBtn1, dpi);
    Place(Item(IDC_BITBTN2), kBitBtn2, dpi);
    Place(Item(IDC_BITBTN3), kBitBtn3, dpi);
    PlaceNextButton(dpi);
    SetButtonPictures(dpi);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

// At full height (random order) "次" covers "前", which is then hidden: sibling buttons do not clip
// each other, so a covered one would still paint over "次" whenever it redrew.
void MainWindow::PlaceNextButton(UINT dpi) {
    Place(Item(IDC_BITBTN4), nextButton_, dpi);
    ShowWindow(Item(IDC_BITBTN3), nextButton_.y == 0 ? SW_HIDE : SW_SHOWNA);
}

void MainWindow::SetButtonPictures(UINT dpi) {
    const int top = Scale(kTopPictureSize, dpi), side = MetricForDpi(SM_CXSMICON, dpi);
    pictures_[0].reset(SetButtonPicture(Item(IDC_BITBTN1), IDI_BUTTON_CANDIDATES, top, BUTTON_IMAGELIST_ALIGN_TOP));
    pictures_[1].reset(SetButtonPicture(Item(IDC_BITBTN2), IDI_BUTTON_MODE, top, BUTTON_IMAGELIST_ALIGN_TOP));
    pictures_[2].reset(SetButtonPicture(Item(IDC_BITBTN3), IDI_BUTTON_PREVIOUS, side, BUTTON_IMAGELIST_ALIGN_LEFT));
    pictures_[3].reset(SetButtonPicture(Item(IDC_BITBTN4), IDI_BUTTON_NEXT, side, BUTTON_IMAGELIST_ALIGN_LEFT));
}

void MainWindow::SyncMenuChecks() {
    popupMenu1_.SyncChecks(app_.MenuSwitchesInForce());
}

void MainWindow::MarkSaverItem(bool checked) {
    popupMenu1_.SetChecked(IDM_KC1, checked);
}

// The window's face is made when it first shows: a changer that quits without ever showing it does
// not pay for its icons, buttons, fonts, pictures and hint.
void MainWindow::MakeFace() {
    if (faceMade_) return;
    application_.GiveIcons(hwnd());
    for (const MainButton& button : kMainButtons) {
        CreateWindowExW(WS_EX_NOPARENTNOTIFY, L"Button", button.caption,
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, hwnd(),
                        reinterpret_cast<HMENU>(INT_PTR(button.id)), GetModuleHandleW(nullptr), nullptr);
    }
    faceMade_ = true;
    LayOut(WindowDpi(hwnd()));
    CreateHint();
}

void MainWindow::Show() {
    Window();
    MakeFace();
    FormShow();
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
}

void MainWindow::ShowOpened() {
    Show();
    PostMessageW(hwnd(), kShowHeldMessage, 0, 0);
}

void MainWindow::FormShow() {
    app_.NoteRandomOrder();
    RECT outer;
    GetWindowRect(hwnd(), &outer);
    // The corners of the screen's work area: a task bar stays on top of what lies under it, and would
    // hide the buttons of a window in a corner of the whole screen.
    RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    MainWindowPlace place = app_.PlaceMainWindow(work.right - work.left, work.bottom - work.top,
                                                 outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(hwnd(), nullptr, work.left + place.left, work.top + place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    nextButton_ = NextButtonRect(app_.RandomOrderChosen());
    PlaceNextButton(WindowDpi(hwnd()));
    app_.ArmScheduler();
    // The open list window keeps the interval timer paused until it closes.
    if (forms_.listWindowShown && forms_.listWindowShown()) app_.PauseIntervalTimer();
    tray_.Hide();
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

void MainWindow::DpiChanged(UINT dpi, LPARAM suggested) {
    ApplySuggestedRect(hwnd(), suggested);
    if (faceMade_) LayOut(dpi);  // else the first showing lays it out at the DPI of that moment
}

void MainWindow::Activated(WPARAM wParam, LPARAM lParam) {
    // The loading shows message boxes, which take the activation: it runs once this activation has
    // finished.
    if (LOWORD(wParam) != WA_INACTIVE) QueueStartupLoading();
    // The strip keeps the focus itself, as a plain window does, so no button shows focused or
    // default: the dialog handling would hand it to the first button.
    DefWindowProcW(hwnd(), WM_ACTIVATE, wParam, lParam);
}

void MainWindow::PostClose() {
    if (hwnd()) {
        PostMessageW(hwnd(), WM_CLOSE, 0, 0);
    } else {
        Close();
    }
}

void MainWindow::Close() {
    if (ended_) return;
    // An error while saving is shown, and the changer still ends.
    Guarded([this] { FormClose(); });
    application_.CloseHelp();
    if (hwnd()) {
        DestroyWindow(hwnd());
    } else {
        Ended();
    }
}

void MainWindow::Ended() {
    ended_ = true;
    tray_.Hide();  // no icon outlives the changer, whichever way it ends
    PostQuitMessage(0);
}

UINT ComeForwardMessage() {
    static const UINT message = RegisterWindowMessageW(L"VekChangerComeForward");
    return message;
}

INT_PTR MainWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == ComeForwardMessage()) {
        ComeForward();
        return TRUE;
    }
    switch (message) {
        case WM_INITDIALOG:
            return FALSE;  // no focus yet: setting it would activate the hidden window
        case WM_ACTIVATE:
            Activated(wParam, lParam);
            return TRUE;
        case WM_SETFOCUS:
            return TRUE;
        case kStartupLoadingMessage:
            FormActivate();
            return TRUE;
        case kShowHeldMessage:
            app_.ShowHeldStartup();
            return TRUE;
        case WM_CLOSE:
            Close();
            return TRUE;
        case WM_HELP:
            application_.ShowHelp(hwnd(), HelpTopic::MainWindow);
            return TRUE;
        case WM_DPICHANGED:
            DpiChanged(HIWORD(wParam), lParam);
            return TRUE;
        case WM_COMMAND:
            Command(LOWORD(wParam));
            return TRUE;
        case WM_FORM_WINDOW:
            return Answer(reinterpret_cast<LRESULT>(forms_.formWindow ? forms_.formWindow(int(wParam)) : nullptr));
        case WM_CONTEXTMENU:
            ContextMenu(lParam);
            return TRUE;
        case WM_SYSCOMMAND:
            return WMSysCommand(wParam);
        case WM_ENDSESSION:
            if (wParam) app_.SettleAndSaveAtSessionEnd();  // no close follows: the process is ended
            return TRUE;
        case WM_HOTKEY:
            HotKey(wParam);
            return TRUE;
        case WM_DESTROY:
            app_.AttachHotKeys(nullptr);
            Ended();
            return TRUE;
    }
    return FALSE;
}

}  // namespace vek::win32
