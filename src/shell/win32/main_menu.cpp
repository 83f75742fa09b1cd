#include "shell/win32/main_menu.h"

#include "base/errors.h"
#include "resources/main_menu_ids.h"

namespace vek::win32 {
namespace {

struct CheckItem {
    int id;
    bool MenuSwitches::*setting;
};
constexpr CheckItem kCheckItems[] = {
    {IDM_KC1, &MenuSwitches::saver},
    {IDM_KM1, &MenuSwitches::noRecord},
    {IDM_K1, &MenuSwitches::autoDelete},
};

}  // namespace

MainMenu::MainMenu() : menu_(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_POPUPMENU1))) {
    if (!menu_) throw VekError("メニューを読み込めません。");
    popup_ = GetSubMenu(menu_.get(), 0);
}

void MainMenu::Popup(HWND owner, POINT at) {
    // In front first, so the menu closes when the user clicks elsewhere; the null message after it
    // lets a menu opened from the notification area close at once as well.
    SetForegroundWindow(owner);
    TrackPopupMenu(popup_, TPM_RIGHTBUTTON, at.x, at.y, 0, owner, nullptr);
    PostMessageW(owner, WM_NULL, 0, 0);
}

void MainMenu::SyncChecks(const MenuSwitches& switches) {
    for (const CheckItem& item : kCheckItems) SetChecked(item.id, switches.*item.setting);
}

bool MainMenu::Checked(int id) const {
    return (GetMenuState(popup_, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void MainMenu::SetChecked(int id, bool checked) {
    CheckMenuItem(popup_, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace vek::win32
