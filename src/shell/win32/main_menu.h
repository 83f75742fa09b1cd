#pragma once
// PopupMenu1, the main window's context menu, with the check marks of its three switches.
#include <windows.h>

#include "platform/win32/unique_handle.h"
#include "shell/main_window_host.h"

namespace vek::win32 {

class MainMenu {
public:
    MainMenu();

    // Opens the menu at `at` (screen coordinates); the chosen item arrives at `owner` as WM_COMMAND.
    void Popup(HWND owner, POINT at);

    // The marks of "ｽｸﾘｰﾝｾｰﾊﾞ機能使用", "壁紙の変更を保存しない" and "非存在時リストから削除".
    void SyncChecks(const MenuSwitches& switches);
    bool Checked(int id) const;
    void SetChecked(int id, bool checked);

private:
    UniqueHmenu menu_;
    HMENU popup_ = nullptr;  // the menu's one pop-up, owned by menu_
};

}  // namespace vek::win32
