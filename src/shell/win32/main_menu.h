#pragma once
// PopupMenu1, the main window's context menu, with the check marks of its three switches.
#include <windows.h>

#include "platform/win32/unique_handle.h"
#include "settings/settings.h"

namespace vek::win32 {

class MainMenu {
public:
    MainMenu();

    // Opens the menu at `at` (screen coordinates); the chosen item arrives at `owner` as WM_COMMAND.
    void Popup(HWND owner, POINT at);

    // The marks of "ｽｸﾘｰﾝｾｰﾊﾞ機能使用", "壁紙の変更を保存しない" and "非存在時リストから削除" from the
    // settings Auto_SS, NoRecord and Auto_LDel.
    void SyncChecks(const TSettings& settings);
    // Turns the mark of the item `id` over and returns its new state.
    bool Toggle(int id);
    bool Checked(int id) const;
    void SetChecked(int id, bool checked);

private:
    UniqueHmenu menu_;
    HMENU popup_ = nullptr;  // the menu's one pop-up, owned by menu_
};

}  // namespace vek::win32
