#pragma once
// TFLIST, the candidate list window "壁紙の候補": the active list, the weekday lists and the music
// list on three pages, with the buttons, keys and drops that edit them. The form is created at start;
// its window is made when it is first shown (or asked for), and only hidden when closed. The lists are the
// application's; the window shows them again after every action, since one action may change more than it names
// (Auto_LDel, the desktop's candidate), and follows the changes made elsewhere while it is open.
#include <windows.h>
// after <windows.h>, which it needs
#include <shellapi.h>

#include <array>
#include <string>
#include <vector>

#include "platform/win32/dialog.h"
#include "platform/win32/unique_handle.h"
#include "platform/message_box.h"
#include "shell/list_window_rules.h"
#include "shell/window_fit.h"
#include "shell/win32/application_window.h"
#include "shell/win32/viewer_window.h"

namespace vek::win32 {

// The names of a drop, each whole, in the shell's order; the drop is released.
std::vector<std::wstring> TakeDroppedNames(HDROP drop);
// Selects `row` alone in an extended-selection box (none for -1), with the caret on it.
void SelectOnly(HWND box, int row);
// Checks item `item` of the eight-button radio group whose first button is `firstId`.
void CheckGroupItem(HWND window, int firstId, int item);

class ListWindow : public Dialog<ListWindow> {
public:
    ListWindow(ListWindowHost& app,
               ApplicationWindow& application,
               MessageBoxes& boxes,
               ViewerWindow& viewer,
               ChangerMusic& music);
    ~ListWindow();

    // Shows the window (FormShow runs as it appears). The interval timer waits while it shows.
    void Show();
    // The window, made now when it does not exist yet.
    using Dialog::View;

    // The names of a drop, as the shell hands them over: added by kind, refused with a message when
    // the ANSI code page cannot hold them or their kind cannot be used.
    void DropFiles(const std::vector<std::wstring>& names);

    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Keys and mouse presses of every control pass here first.
    void ControlInput(HWND control, UINT message, WPARAM wParam);

private:
    // The form's creation, at start: the lists' state that the window starts from.
    void FormCreate();
    // The window's creation: its pages, fonts and lists.
    void CreateView();
    void FormShow();
    void SetListFont(UINT dpi);
    // The window's size and place (list_window_layout.cpp).
    void RecordLayout();
    void LayOutControls(int clientWidth, int clientHeight);
    void LimitTracking(MINMAXINFO& limits) const;
    void ScaleLayout(UINT dpi);
    void FitToWorkArea();
    void FormClose();
    void FormKeyDown(WPARAM key);
    void FormKeyUp(WPARAM key);
    bool Command(int id, int code);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn7Click();
    void MoveClick(int delta);
    void Button1Click(ListPage page);
    void Button2Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void ListBoxClick(ListPage page);
    void RadioGroupClick(int group, int item);

    ListPage PageInFront() const;
    void ShowPage(ListPage page);
    void Refresh();
    void RefreshGroups();
    void ShowRows(ListPage page);
    // After a change made elsewhere, the page "壁紙候補" shows the entry now current.
    void FollowChange();
    int ShownCurrent(ListPage page) const;
    std::vector<int> SelectedRows(ListPage page) const;
    HWND ListBoxOf(ListPage page) const;
    // A name from the wide API in the ANSI code page; refused with a message when it cannot be held.
    bool ToAnsi(const std::wstring& name, std::string& ansi);
    std::vector<std::wstring> RunOpenDialog();

    ListWindowRules rules_;
    ApplicationWindow& application_;
    ViewerWindow& viewer_;
    UniqueHfont listFont_;
    // Each control as the template laid it out, with the edges it follows; the client area and the
    // outer size (the smallest the window is made) of that layout, and the DPI it is kept at.
    struct PlacedControl {
        HWND control;
        ControlRect created;
        Anchor anchor;
    };
    std::vector<PlacedControl> layout_;
    ControlRect createdClient_, smallest_;
    UINT layoutDpi_ = 96;
    bool placed_ = false;  // shown and placed once
    // A click with Shift or Ctrl put the list into multiple selection; a plain click takes it out.
    std::array<bool, 3> multiple_{};
    // The active list's paths as the page "壁紙候補" shows them.
    std::vector<std::string> shownActive_;
};

}  // namespace vek::win32
