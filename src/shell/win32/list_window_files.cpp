// Files into the candidate list window: the open dialog of "追加" and files dropped from the shell.
#include <windows.h>
// after <windows.h>, which it needs
#include <cderr.h>
#include <commdlg.h>
#include <shellapi.h>

#include "base/errors.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide_text.h"
#include "shell/win32/list_window.h"
#include "shell/win32/open_dialog_preview.h"

namespace vek::win32 {

namespace {

// Room for a few thousand chosen files: a buffer that is too small makes the dialog fail.
constexpr size_t kOpenBufferChars = 1 << 17;
constexpr char kMusicFilter[] = "MIDIﾃﾞｰﾀ (*.MID)|*.MID|CDﾃﾞｰﾀ (*.CDA)|*.CDA";

// "description|patterns|..." as the dialog takes it: each part ended by a null, the whole by two.
std::wstring DialogFilter(const std::string& filter) {
    std::wstring wide = Utf8ToWide(filter);
    for (wchar_t& c : wide) {
        if (c == L'|') c = L'\0';
    }
    return wide + std::wstring(2, L'\0');
}

// One chosen file: its full name. Several: the folder, then each name, all null-separated.
std::vector<std::wstring> ChosenNames(const std::wstring& buffer) {
    std::vector<std::wstring> parts;
    for (size_t start = 0; start < buffer.size() && buffer[start]; start = buffer.find(L'\0', start) + 1) {
        parts.push_back(buffer.c_str() + start);
    }
    if (parts.size() <= 1) return parts;
    std::wstring folder = parts.front();
    if (folder.back() != L'\\') folder += L'\\';
    std::vector<std::wstring> names;
    for (size_t i = 1; i < parts.size(); ++i) names.push_back(folder + parts[i]);
    return names;
}

}  // namespace

std::vector<std::wstring> TakeDroppedNames(HDROP drop) {
    std::vector<std::wstring> names(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
    for (UINT i = 0; i < names.size(); ++i) {
        // The whole name, however long: the shell says how long it is.
        names[i].resize(DragQueryFileW(drop, i, nullptr, 0));
        DragQueryFileW(drop, i, names[i].data(), static_cast<UINT>(names[i].size() + 1));
    }
    DragFinish(drop);
    return names;
}

bool ListWindow::ToAnsi(const std::wstring& name, std::string& ansi) {
    if (WideToAnsi(name, ansi)) return true;
    rules_.Tell(FillTemplate("ファイル名 %s には、このシステムの文字コードで表せない文字があるため使用できません。",
                             {WideToUtf8(name)}),
                MessageKind::Warning);
    return false;
}

std::vector<std::wstring> ListWindow::RunOpenDialog() {
    const std::wstring initialFolder = AnsiToWide(rules_.OpenDialogFolder());
    const std::wstring filter = DialogFilter(PageInFront() == ListPage::Music ? kMusicFilter : rules_.PictureFilter());
    std::wstring buffer(kOpenBufferChars, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = hwnd();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = buffer.data();
    dialog.nMaxFile = static_cast<DWORD>(buffer.size());
    dialog.lpstrInitialDir = initialFolder.c_str();
    dialog.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    // Pictures are previewed as they are selected; music is not.
    OpenDialogPreview preview(rules_);
    if (PageInFront() != ListPage::Music) preview.Attach(dialog);
    // The dialog's library is bound when the dialog is first wanted.
    using Open = BOOL(WINAPI*)(OPENFILENAMEW*);
    using LastError = DWORD(WINAPI*)();
    static const Open open = SystemFunction<Open>(L"comdlg32.dll", "GetOpenFileNameW");
    static const LastError lastError = SystemFunction<LastError>(L"comdlg32.dll", "CommDlgExtendedError");
    if (open && open(&dialog)) return ChosenNames(buffer);
    const DWORD error = lastError ? lastError() : CDERR_INITIALIZATION;
    if (error == FNERR_BUFFERTOOSMALL) {
        rules_.Tell("選んだファイルが多すぎます。一度に選ぶファイルを減らしてください。", MessageKind::Warning);
    } else if (error != 0) {
        rules_.Tell(FillTemplate("ファイルを選ぶダイアログを開けません（エラー %s）。", {std::to_string(error)}),
                    MessageKind::Warning);
    }
    return {};
}

void ListWindow::BitBtn1Click() {
    const std::vector<std::wstring> chosen = RunOpenDialog();
    if (chosen.empty()) return;
    std::vector<std::string> names;
    for (const std::wstring& name : chosen) {
        std::string ansi;
        if (ToAnsi(name, ansi)) names.push_back(ansi);
    }
    rules_.AddChosen(PageInFront(), names);
    Refresh();
}

void ListWindow::DropFiles(const std::vector<std::wstring>& names) {
    for (const std::wstring& name : names) {
        std::string ansi;
        if (ToAnsi(name, ansi)) rules_.AddDropped(PageInFront(), ansi);
    }
    Refresh();
}

}  // namespace vek::win32
