#include "shell/win32/main_menu.h"

#include "base/errors.h"
#include "resources/main_menu_ids.h"

namespace vek::win32 {
namespace {

struct CheckItem {
    int id;
    bool TSettings::*setting;
};
constexpr CheckItem kCheckItems[] = {
    {IDM_KC1, &TSettings::Auto_SS},
    {IDM_KM1, &TSettings::NoRecord},
    {IDM_K1, &TSettings::Auto_LDel},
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

void MainMenu::SyncChecks(const TSettings& settings) {
    for (const CheckItem& item : kCheckItems) SetChecked(item.id, settings.*item.setting);
}

bool MainMenu::Toggle(int id) {
    bool checked = !Checked(id);
    SetChecked(id, checked);
    return checked;
}

bool MainMenu::Checked(int id) const {
    return (GetMenuState(popup_, static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
}

void MainMenu::SetChecked(int id, bool checked) {
    CheckMenuItem(popup_, static_cast<UINT>(id), MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace vek::win32
